/*
 * Checks the whole-sample and the modulated delay line, the conversion of note values and tempo to
 * time, and the tempo delay that combines a delay with a filter and feedback. Ramps make each
 * output reveal which input sample it came from, while broken, negative and oversized values probe
 * the clamping that keeps reads inside the buffers. The tempo delay is tested through its target
 * in samples first and then through its sound.
 */
#include "dsp/blocks/units/DelayLine.h"
#include "dsp/blocks/units/ModulatedDelayLine.h"
#include "dsp/blocks/units/NoteDuration.h"
#include "dsp/blocks/units/TempoDelay.h"

#include "dsp/blocks/filters/FilterDesigners.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace QN::ZRB::TK;

namespace
{

// Starts at 1, so a zero in an output can only be cleared history and not an input sample.
std::vector<float> ramp(int n)
{
    std::vector<float> x(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        x[size_t(i)] = float(i + 1);
    return x;
}

} // namespace

TEST(DelayLine, DelaysByWholeSamples)
{
    DelayLine line;
    line.allocate(8);
    // One slot more than the largest delay, so a delay of 8 can be read beside the sample just
    // written.
    EXPECT_EQ(9, line.size);
    const auto x = ramp(20);
    for (int d : {0, 3, 8})
    {
        line.setDelay(d);
        line.clear();
        std::vector<float> y(20);
        line.process(x.data(), y.data(), 20);
        // With delay 3 the outputs are 0, 0, 0, 1, 2 and so on, as the cleared line supplies the
        // first three.
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(i >= d ? x[size_t(i - d)] : 0.0f, y[size_t(i)]) << d << " " << i;
    }
    // In place and across blocks.
    line.setDelay(5);
    line.clear();
    auto buffer = ramp(20);
    line.process(buffer.data(), buffer.data(), 7);
    line.process(buffer.data() + 7, buffer.data() + 7, 13);
    // The last of 20 samples, 5 back, is the ramp's 15; the second call relies on history left by
    // the first.
    EXPECT_EQ(15.0f, buffer[19]);
    line.release();
    EXPECT_FALSE(line.prepared);
    EXPECT_EQ(0, line.size);
}

TEST(ModulatedDelayLine, PowerOfTwoSizeAndFractionalDelay)
{
    ModulatedDelayLine line;
    line.allocate(8);
    // The size is the power of two above the maximum: 8 needs nine slots and gets 16, while 7 fits
    // exactly in 8.
    EXPECT_EQ(16, line.size);
    line.allocate(7);
    EXPECT_EQ(8, line.size);
    line.allocate(100);
    const auto x = ramp(40);
    std::vector<float> delays(40, 2.5f), y(40);
    line.process(x.data(), delays.data(), y.data(), 40);
    // From index 3 on, both neighbours lie in the ramp: y[3] is halfway between 2 and 1, so 1.5.
    for (int i = 3; i < 40; ++i)
        EXPECT_FLOAT_EQ(0.5f * (x[size_t(i - 2)] + x[size_t(i - 3)]), y[size_t(i)]) << i;
    EXPECT_FLOAT_EQ(0.5f, line.fraction);
    line.clear();
    float z = 0.0f, out = 1.0f, d = 10.0f;
    line.process(&z, &d, &out, 1);
    EXPECT_EQ(0.0f, out);
}

TEST(ModulatedDelayLine, EveryDelayReadsInsideTheBuffer)
{
    ModulatedDelayLine line;
    line.allocate(7); // 8 samples: delays 0 to 7
    const auto x = ramp(8);
    constexpr float nan = std::numeric_limits<float>::quiet_NaN(),
                    inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        float delay, expected; // after the ramp 1..8: the newest sample is 8, the oldest 1
    } cases[] = {{nan, 8.0f}, {-inf, 8.0f},  {-1e30f, 8.0f}, {-2.0f, 8.0f},
                 {inf, 1.0f}, {1e30f, 1.0f}, {7.5f, 1.0f}};
    for (const auto& c : cases)
    {
        line.clear();
        std::vector<float> y(8), delays(8, 0.0f);
        // Only the last sample gets the odd delay, when all eight slots are filled. A delay of 7.5
        // is held at 7 and gives 1, not a blend with a slot beyond the oldest.
        delays[7] = c.delay;
        line.process(x.data(), delays.data(), y.data(), 8);
        EXPECT_EQ(y[7], c.expected) << c.delay;
    }
}

TEST(NoteDuration, TablesAndTempos)
{
    // The index is three times the division plus the type, so 3 and 0 give 9, a quarter note: 0.5
    // s at 120 bpm. The highest, 17, is the whole-note triplet, two thirds of 2 s.
    EXPECT_EQ(9, noteIndex(3, 0));
    EXPECT_FLOAT_EQ(0.5f, noteDurationSecondsByIndex(9, 120.0f));
    EXPECT_FLOAT_EQ(8.0f / 3.0f * 0.5f, noteDurationSecondsByIndex(17, 120.0f));
    for (int division = 0; division < noteDivisionCount; ++division)
        for (int type = 0; type < noteTypeCount; ++type)
            EXPECT_FLOAT_EQ(noteDurationSecondsByIndex(noteIndex(division, type), 90.0f),
                            noteDurationSeconds(division, type, 90.0f));
    // An eighth note at 120 bpm lasts 0.25 s, or 11025 samples; dotted it is 1.5 times and as a
    // triplet two thirds of that.
    EXPECT_FLOAT_EQ(11025.0f, noteDurationSamples(2, 0, 120.0f, 44100.0f));
    EXPECT_FLOAT_EQ(16537.5f, noteDurationSamples(2, 1, 120.0f, 44100.0f));
    EXPECT_EQ(7350.0f, std::floor(noteDurationSamplesByIndex(8, 120.0f, 44100.0f)));
}

TEST(NoteDuration, OutsideValuesAreClamped)
{
    // A tempo of zero or below gives a length of 0 instead of a division by it.
    EXPECT_EQ(0.0f, noteDurationSeconds(2, 0, 0.0f));
    EXPECT_EQ(0.0f, noteDurationSamplesByIndex(4, -120.0f, 44100.0f));
    // Indices are held to 0 to 17, and divisions and types are clamped separately, so 9 and 7 act
    // as 5 and 2.
    EXPECT_EQ(noteDurationSecondsByIndex(17, 100.0f), noteDurationSecondsByIndex(400, 100.0f));
    EXPECT_EQ(noteDurationSecondsByIndex(0, 100.0f), noteDurationSecondsByIndex(-3, 100.0f));
    EXPECT_EQ(noteDurationSeconds(5, 2, 100.0f), noteDurationSeconds(9, 7, 100.0f));
    EXPECT_EQ(noteDurationSeconds(0, 0, 100.0f), noteDurationSeconds(-1, -1, 100.0f));
}

namespace
{

struct TempoDelayFixture : ::testing::Test
{
    void SetUp() override
    {
        delay.init();
        delay.setSampleRate(44100.0f);
    }
    TempoDelay delay;
};

} // namespace

TEST_F(TempoDelayFixture, DelayTargets)
{
    EXPECT_EQ(44100, delay.maxDelaySamples());
    // The target is held between 0 and one second, 44100 samples, so 1500 ms and a whole note at
    // 60 bpm (4 s) both end there. In sync the milliseconds are ignored and the fraction is
    // dropped: 16537.5 becomes 16537.
    struct Case
    {
        bool sync;
        float ms;
        int division, type;
        float bpm, samples;
    } cases[] = {{false, 500.0f, 2, 0, 120.0f, 22050.0f}, {false, 1500.0f, 2, 0, 120.0f, 44100.0f},
                 {false, -20.0f, 2, 0, 120.0f, 0.0f},     {true, 0.0f, 2, 0, 120.0f, 11025.0f},
                 {true, 0.0f, 2, 1, 120.0f, 16537.0f},    {true, 0.0f, 2, 2, 120.0f, 7350.0f},
                 {true, 0.0f, 2, 0, 0.0f, 0.0f},          {true, 0.0f, 5, 0, 60.0f, 44100.0f}};
    for (const auto& c : cases)
    {
        delay.setSyncEnabled(c.sync);
        delay.setTimeMs(c.ms);
        delay.setTempoSync(c.division, c.type, c.bpm);
        EXPECT_EQ(c.samples, delay.delayTarget()) << c.sync << " " << c.ms << " " << c.type << " " << c.bpm;
    }
}

TEST_F(TempoDelayFixture, ZeroDelayOutputsDryPlusFilteredInput)
{
    delay.setTimeMs(0.0f);
    delay.setFeedback(0.0f);
    delay.setDryLevel(0.5f);
    delay.setWetLevel(1.0f);
    delay.clear();
    std::vector<float> x(64), y(64), wet(64);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = std::sin(0.3f * float(i));
    delay.process(x.data(), y.data(), 64);
    BiquadSection filter;
    float b[3], a[2];
    designBiquadLowpass(b, a, 1.0f, 2300.0f, 0.8f, 44100.0f);
    filter.setCoefficients(b, a);
    filter.clearState();
    filter.process(x.data(), wet.data(), 64);
    // A dry level of 0.5 scales the input by 0.25, its square. The wet part is the input through
    // the same low-pass, here run separately.
    for (size_t i = 0; i < x.size(); ++i)
        EXPECT_NEAR(0.25f * x[i] + wet[i], y[i], 1e-6f) << i;
}

TEST_F(TempoDelayFixture, EchoesAreDelayedAndTheLoopStaysBounded)
{
    // At 44.1 kHz, 10 ms are exactly 441 samples, so the impulse must first appear at index 441.
    delay.setTimeMs(10.0f); // 441 samples
    delay.setFeedback(0.0f);
    delay.setDryLevel(0.0f);
    delay.setWetLevel(1.0f);
    delay.clear();
    std::vector<float> x(1000, 0.0f), y(1000);
    x[0] = 1.0f;
    delay.process(x.data(), y.data(), 1000);
    for (int i = 0; i < 441; ++i)
        ASSERT_EQ(0.0f, y[size_t(i)]) << i;
    EXPECT_NE(0.0f, y[441]);

    // A feedback gain above 1 grows, but the line input is bounded to ±3.
    delay.setFeedback(4.0f);
    std::vector<float> loud(44100, 1.0f), out(44100);
    // One second holds 100 trips round the 441-sample loop. Growth by 4 on each would pass the
    // range of float long before the end, so finite output depends on the bound.
    delay.process(loud.data(), out.data(), 44100);
    for (float v : out)
        ASSERT_TRUE(std::isfinite(v));
    EXPECT_LT(std::fabs(out.back()), 10.0f);

    delay.release();
    EXPECT_FALSE(delay.isInitialised());
}
