#include "dsp/amps/british-chime/MultibandOptoCompressor.h"

#include "tests/dsp/blocks/SubnormalOperands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

using namespace QN::ZRB::FX::VN3;

namespace
{
constexpr float fs = 48000.0f;
constexpr int maxBlock = 4096;
const double outputGain = std::pow(10.0, 2.0 / 20.0); // +2 dB

// The configuration of the small battery amp: four bands at 200, 1260 and 15000 Hz split by
// fourth-order Linkwitz-Riley crossovers, the two upper bands compressed, +2 dB out.
std::unique_ptr<MultibandOptoCompressor>
started(const std::function<void(MultibandOptoCompressor&)>& also = {})
{
    auto c = std::make_unique<MultibandOptoCompressor>();
    c->prepare();
    c->setSampleRate(fs);
    c->setMaxBlockSize(maxBlock);
    c->setCrossoverMode(2);
    c->setBandCount(4);
    c->setLowCrossover(200.0f);
    c->setMidCrossover(1260.0f);
    c->setHighCrossover(15000.0f);
    c->setOutputGain(2.0f);
    c->setBandEnabled(0, false);
    c->setBandEnabled(1, false);
    c->setBandEnabled(2, true);
    c->setBandEnabled(3, true);
    const float settings[2][5] = {{0.65548015f, 0.18f, 0.1042311f, 1000.0f, -1.1058025f},
                                  {0.51096964f, 0.1680354f, 0.1f, 1084.3802f, -1.2696247f}};
    for (int band : {2, 3})
    {
        const float* s = settings[band - 2];
        c->setBandThreshold(band, s[0]);
        c->setBandSeriesResistance(band, s[1]);
        c->setBandAttack(band, s[2]);
        c->setBandRelease(band, s[3]);
        c->setBandOutputGain(band, s[4]);
    }
    c->setDetectorInputGain(0.0f);
    if (also) also(*c);
    c->reset();
    return c;
}

// Runs x through the compressor in blocks of the given lengths, cycled.
std::vector<float> run(MultibandOptoCompressor& c, const std::vector<float>& x,
                       std::vector<int> splits = {maxBlock})
{
    std::vector<float> y(x.size());
    size_t k = 0;
    for (size_t i = 0; i < x.size(); k = (k + 1) % splits.size())
    {
        const int n = int(std::min(size_t(splits[k]), x.size() - i));
        c.process(x.data() + i, y.data() + i, n);
        i += size_t(n);
    }
    return y;
}

std::vector<float> tone(double hz, double amplitude, int samples)
{
    std::vector<float> x(static_cast<size_t>(samples));
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = float(amplitude * std::sin(2.0 * std::numbers::pi * hz * double(i) / fs));
    return x;
}

// Three tones, the loudest in the compressed bands, swelling and fading.
std::vector<float> music(int samples)
{
    std::vector<float> x(static_cast<size_t>(samples));
    for (size_t i = 0; i < x.size(); ++i)
    {
        const double t = double(i) / fs;
        const double swell = 0.5 + 0.5 * std::sin(2.0 * std::numbers::pi * 3.0 * t);
        x[i] = float(0.3 * std::sin(2.0 * std::numbers::pi * 110.0 * t) +
                     swell * std::sin(2.0 * std::numbers::pi * 3100.0 * t) +
                     0.6 * swell * std::sin(2.0 * std::numbers::pi * 16500.0 * t));
    }
    return x;
}

// The amplitude of the component at hz in y from sample `from` on.
double amplitudeAt(const std::vector<float>& y, double hz, size_t from)
{
    std::complex<double> sum = 0.0;
    for (size_t i = from; i < y.size(); ++i)
        sum += double(y[i]) * std::polar(1.0, -2.0 * std::numbers::pi * hz * double(i) / fs);
    return 2.0 * std::abs(sum) / double(y.size() - from);
}

double magnitudeOf(const std::vector<float>& h, double hz)
{
    return amplitudeAt(h, hz, 0) * double(h.size()) / 2.0;
}
} // namespace

// Every crossover mode and band count with every compressor off, and the battery amp's crossover with
// every compressor on at 0 dB and a quiet input: the bands add back to an all-pass times the output gain.
TEST(MultibandOptoCompressor, BandsAtUnitySumToAnAllPassTimesTheOutputGain)
{
    struct Case
    {
        int mode, count;
        bool compressorsOn;
    };
    std::vector<Case> cases;
    for (int mode = 0; mode <= 3; ++mode)
    {
        for (int count : {2, 3, 4})
            cases.push_back({mode, count, false});
        cases.push_back({mode, 4, true});
    }
    for (const Case& k : cases)
    {
        auto c = started(
            [&](MultibandOptoCompressor& m)
            {
                m.setCrossoverMode(k.mode);
                m.setBandCount(k.count);
                for (int band = 0; band < 4; ++band)
                {
                    m.setBandEnabled(band, k.compressorsOn);
                    m.setBandOutputGain(band, 0.0f);
                }
            });
        const float level = 1e-5f;                          // the cells stay at rest
        run(*c, std::vector<float>(size_t(fs / 10), 0.0f)); // the band gains settle after reset
        std::vector<float> impulse(1 << 14, 0.0f);
        impulse[0] = level;
        const auto h = run(*c, impulse);
        for (double hz : {20.0, 150.0, 200.0, 700.0, 1260.0, 5000.0, 15000.0, 21000.0})
            EXPECT_NEAR(magnitudeOf(h, hz) / level, outputGain, 1e-4 * outputGain)
                << k.mode << " " << k.count << " " << k.compressorsOn << " " << hz;
    }
}

// In the battery amp's setting a tone in the uncompressed lowest band keeps its gain at every level; a
// tone in the compressed upper-middle band keeps it when quiet and loses it as the cell's resistance
// falls: at full scale its envelope (3.92) puts the cell between its 5 V and 6 V points.
TEST(MultibandOptoCompressor, OnlyTheCompressedBandsNarrowTheirLevelRange)
{
    const double bandOut = std::pow(10.0, -1.1058025 / 20.0) * outputGain;
    const double rest = 1336868.25, series = 18000.0;
    const auto divider = [&](double ohms) { return ohms / (ohms + series) * (rest + series) / rest; };
    const struct
    {
        double hz, amplitude, lowest, highest;
    } cases[] = {
        {100.0, 0.01, 0.99 * outputGain, 1.01 * outputGain},
        {100.0, 1.0, 0.99 * outputGain, 1.01 * outputGain},
        {5000.0, 0.01, divider(1005978.3) * bandOut, bandOut}, // envelope 0.04: below 1.8 V
        {5000.0, 1.0, divider(9900.0) * bandOut, divider(13500.0) * bandOut},
    };
    for (const auto& k : cases)
    {
        auto c = started();
        const auto y = run(*c, tone(k.hz, k.amplitude, int(1.5 * fs)));
        const double gain = amplitudeAt(y, k.hz, size_t(fs)) / k.amplitude;
        EXPECT_GE(gain, k.lowest) << k.hz << " " << k.amplitude;
        EXPECT_LE(gain, k.highest) << k.hz << " " << k.amplitude;
    }
}

// Blocks of odd lengths give the output of whole blocks, to the 1e-5 to which the output gain's float
// pole holds its target before its line lands on it exactly.
TEST(MultibandOptoCompressor, OddBlockLengthsGiveTheOutputOfWholeBlocks)
{
    const auto x = music(3 * maxBlock);
    auto whole = started();
    const auto expected = run(*whole, x);
    const float peak = *std::max_element(expected.begin(), expected.end());
    for (const std::vector<int>& splits : {std::vector<int>{1}, {17}, {333}, {1, 17, 333, 4096}})
    {
        auto c = started();
        const auto y = run(*c, x, splits);
        for (size_t i = 0; i < y.size(); ++i)
            ASSERT_NEAR(y[i], expected[i], 1e-5f * peak)
                << splits.size() << " " << splits.front() << " " << i;
    }
}

// Reset returns to the state after setup: the same input gives the same output again.
TEST(MultibandOptoCompressor, ResetGivesTheSameOutputAgain)
{
    const auto x = music(2 * maxBlock);
    auto c = started();
    const auto first = run(*c, x);
    run(*c, tone(3000.0, 1.0, maxBlock));
    c->reset();
    EXPECT_EQ(run(*c, x), first);
}

// A block longer than the maximum comes out silent; the blocks after it play on.
TEST(MultibandOptoCompressor, ABlockLongerThanTheMaximumIsSilence)
{
    auto c = started();
    const auto x = tone(3000.0, 0.5, maxBlock + 1);
    std::vector<float> y(x.size(), 1.0f);
    c->process(x.data(), y.data(), maxBlock + 1);
    EXPECT_EQ(*std::max_element(y.begin(), y.end()), 0.0f);
    EXPECT_EQ(*std::min_element(y.begin(), y.end()), 0.0f);
    const auto after = run(*c, x);
    EXPECT_GT(*std::max_element(after.begin(), after.end()), 0.1f);
}

// Turning a band's compressor off resets it: turned on again after a loud passage it is where a
// compressor is that never heard the passage.
TEST(MultibandOptoCompressor, TurningACompressorOffAndOnStartsItFromRest)
{
    const auto loud = music(2 * maxBlock);
    const auto after = tone(4000.0, 0.5, maxBlock);
    const auto allCompressors = [](MultibandOptoCompressor& m, bool on)
    {
        for (int band = 0; band < 4; ++band)
            m.setBandEnabled(band, on);
    };
    auto toggled = started([&](MultibandOptoCompressor& m) { allCompressors(m, true); });
    run(*toggled, loud);
    allCompressors(*toggled, false);
    allCompressors(*toggled, true);
    auto rested = started([&](MultibandOptoCompressor& m) { allCompressors(m, false); });
    run(*rested, loud);
    allCompressors(*rested, true);
    EXPECT_EQ(run(*toggled, after), run(*rested, after));
}

// An attack setting of 0.1 is an instant attack, and settings below it are the same.
TEST(MultibandOptoCompressor, AttackSettingsUpToATenthAreInstant)
{
    const auto x = music(2 * maxBlock);
    const auto withAttack = [&](float setting)
    {
        auto c = started([&](MultibandOptoCompressor& m) { m.setBandAttack(2, setting); });
        return run(*c, x);
    };
    const auto instant = withAttack(0.1f);
    EXPECT_EQ(withAttack(0.05f), instant);
    EXPECT_EQ(withAttack(-1.0f), instant);
    EXPECT_NE(withAttack(5.1f), instant);
}

// After a loud passage, silence gives exact silence and the arithmetic never meets a subnormal number.
TEST(MultibandOptoCompressor, SilenceAfterALoudPassageStaysClearOfSubnormals)
{
    auto c = started();
    run(*c, music(int(fs)));
    const std::vector<float> silence(size_t(fs), 0.0f);
    for (int second = 0; second < 5; ++second)
        run(*c, silence);
    SubnormalOperands watch;
    const auto y = run(*c, silence);
    EXPECT_FALSE(watch.seen());
    EXPECT_EQ(*std::max_element(y.begin(), y.end()), 0.0f);
    EXPECT_EQ(*std::min_element(y.begin(), y.end()), 0.0f);
}
