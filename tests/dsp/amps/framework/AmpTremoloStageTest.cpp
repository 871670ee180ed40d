/*
 * Checks the tremolo's gain table against listed points, then feeds the stage a constant 1, so
 * that the output samples are the gains themselves. Blocks share one phase counter inside the
 * stage, which is why a test splits a period over two calls and reads the counter between them.
 * start() hands over the table and the rate before speed, depth and blocks follow.
 */
#include "dsp/amps/framework/AmpTremoloStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace QN::ZRB::TK;

namespace
{
void start(AmpTremoloStage& t, float fs)
{
    t.prepare(AmericanTremolo::speedRange, AmericanTremolo::waveform.data(), AmericanTremolo::waveformPoints);
    t.setSampleRate(fs);
}

std::vector<float> ones(int n)
{
    return std::vector<float>(size_t(n), 1.0f);
}
} // namespace

TEST(AmpTremoloStage, WaveformPassesItsKnownRows)
{
    const auto& w = AmericanTremolo::waveform;
    const std::pair<int, float> rows[] = {{0, 1.0f},        {10, 0.570565f},  {20, 0.161137f},
                                          {37, 0.045787f},  {46, 0.039668f},  {74, 0.12759f},
                                          {111, 0.694196f}, {148, 0.921163f}, {185, 0.972101f},
                                          {222, 0.988564f}, {259, 0.997454f}, {296, 0.999998f}};
    for (const auto& [i, v] : rows)
        EXPECT_NEAR(w[size_t(i)], v, 1e-6f) << i;
    EXPECT_EQ(*std::min_element(w.begin(), w.end()), w[46]);
    // A steep fall to the minimum, then a recovery that never goes back down.
    for (size_t i = 47; i < w.size(); ++i)
        ASSERT_GE(w[i], w[i - 1]) << i;
    for (size_t i = 1; i <= 46; ++i)
        ASSERT_LE(w[i], w[i - 1]) << i;
}

TEST(AmpTremoloStage, SlowestPeriodAt44100IsTwelveThousandNineHundredSeventyTwoSamples)
{
    AmpTremoloStage t;
    start(t, 44100.0f);
    t.setSpeed(0.0f);
    t.setDepth(1.0f);
    EXPECT_FLOAT_EQ(t.rateHz(), 3.4f);
    // 44100 / 3.4 is about 12970.6, so the counter takes the values 0 to 12970 and one more sample
    // goes to the wrap: 12971 + 1 = 12972.
    const int period = 12972;
    const auto x = ones(3 * period);
    std::vector<float> y(x.size());
    t.process(x.data(), y.data(), 12971);
    EXPECT_EQ(t.phaseCounter(), 12971); // the counter ran 0 to 12970
    t.process(x.data() + 12971, y.data() + 12971, int(x.size()) - 12971);
    // The wrap sample and the one after it both use phase 0 (gain 1).
    EXPECT_EQ(y[12971], 1.0f);
    EXPECT_EQ(y[12972], 1.0f);
    for (int i = 0; i < 2 * period; ++i)
        ASSERT_EQ(y[size_t(i)], y[size_t(i + period)]) << i;
    // Depth 1 gives x times the waveform, reaching its minimum early in each period
    // (phase -0.689 of [-1, 1]).
    const auto low = std::min_element(y.begin(), y.begin() + period);
    EXPECT_NEAR(*low, 0.039668f, 1e-5f);
    // The minimum is point 46 of 296, and 46 / 296 = 0.1554, near sample 2016. Table points lie
    // about 44 samples apart, so 20 samples is less than half a point.
    EXPECT_NEAR(double(low - y.begin()), 0.1554 * 12971.0, 20.0);
}

TEST(AmpTremoloStage, DepthZeroPassesAndRestartsThePeriod)
{
    AmpTremoloStage t;
    start(t, 48000.0f);
    t.setSpeed(0.5f);
    EXPECT_FLOAT_EQ(t.rateHz(), 7.5f);
    t.setDepth(0.5f);
    auto x = ones(1000);
    std::vector<float> y(x.size());
    // A period is 48000 / 7.5 = 6400 samples, so this block ends near table point 1000 / 6400 *
    // 296 = 46, at the minimum, where the gain is about 0.5 + 0.5 * 0.04 = 0.52.
    t.process(x.data(), y.data(), 1000);
    // Half depth: half dry, half modulated.
    for (float v : y)
        ASSERT_GE(v, 0.5f);
    t.setDepth(0.0f);
    // The setter itself rewinds the counter, before another block runs.
    EXPECT_EQ(t.phaseCounter(), 0);
    t.process(x.data(), y.data(), 1000);
    EXPECT_EQ(y, x);
    EXPECT_EQ(t.phaseCounter(), 0);
    // In place, too.
    t.process(x.data(), x.data(), 1000);
    EXPECT_EQ(x, ones(1000));
    t.setDepth(1.0f);
    std::vector<float> fresh(x.size());
    t.process(x.data(), fresh.data(), 1000);
    AmpTremoloStage other;
    start(other, 48000.0f);
    other.setSpeed(0.5f);
    other.setDepth(1.0f);
    std::vector<float> reference(x.size());
    other.process(x.data(), reference.data(), 1000);
    // Exact equality with a stage that has played nothing shows that no phase is left over from
    // the half-depth block.
    EXPECT_EQ(fresh, reference);
}
