// The splice shifter reads its ring at the pitch ratio and jumps by whole periods under a crossfade.
#include "dsp/blocks/rate/SpliceShifter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using QN::ZRB::TK::SpliceShifter;

namespace
{
constexpr float fs = 44100.0f;

SpliceShifter configured(int block = 128)
{
    SpliceShifter s;
    s.setSampleRate(fs);
    s.setBlockSize(block);
    return s;
}

std::vector<float> tone(int frames)
{
    std::vector<float> x(static_cast<size_t>(frames));
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = std::sin(0.0627f * float(i)) + 0.3f * std::sin(0.171f * float(i));
    return x;
}
} // namespace

TEST(SpliceShifter, TheRingHoldsTwoOctavesAtSeventyHertzPlusABlock)
{
    EXPECT_EQ(configured().ringLength(), 4096);
    SpliceShifter s;
    s.setBlockSize(128);
    s.setSampleRate(96000.0f);
    EXPECT_EQ(s.ringLength(), 8192);
}

TEST(SpliceShifter, AtRatioOneAfterAResetItPassesItsInputSampleForSample)
{
    auto s = configured();
    const auto x = tone(128 * 20);
    std::vector<float> y(x.size());
    for (size_t pos = 0; pos < x.size(); pos += 100)
        s.process(x.data() + pos, y.data() + pos, int(std::min<size_t>(100, x.size() - pos)));
    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_NEAR(y[i], x[i], 1e-5f) << i;
}

TEST(SpliceShifter, TheReadHeadStaysWithinThePeriodsOfItsSplicesAtEitherSpeed)
{
    struct Case
    {
        float semitones;
        int state; // of the splices it makes
    };
    for (const Case c : {Case{12.0f, 2}, {-12.0f, 1}})
    {
        auto s = configured();
        s.setPeriod(100.0f);
        s.setShift(c.semitones);
        const auto x = tone(128);
        std::vector<float> y(x.size());
        bool spliced = false;
        for (int block = 0; block < 400; ++block)
        {
            s.process(x.data(), y.data(), 128);
            spliced = spliced || s.state() == c.state;
            // Not ahead of the newest sample, and no further back than a block and two periods.
            ASSERT_LE(s.readPosition(), 0.0) << block;
            ASSERT_GT(s.readPosition(), -128.0 - 2 * 100.0 - 1.0) << block;
            for (const float v : y)
                ASSERT_LT(std::fabs(v), 2.0f);
        }
        EXPECT_TRUE(spliced) << c.semitones;
    }
}

// Ratio 2 doubles the frequency of a steady tone; ratio 0.5 halves it, as long as the period is the tone's.
TEST(SpliceShifter, AShiftMovesASteadyToneByItsRatio)
{
    for (const float semitones : {12.0f, -12.0f})
    {
        auto s = configured();
        const float period = 200.0f;
        s.setPeriod(period);
        s.setShift(semitones);
        const int frames = 128 * 300;
        std::vector<float> x(static_cast<size_t>(frames)), y(x.size());
        for (size_t i = 0; i < x.size(); ++i)
            x[i] = std::sin(6.2831853f * float(i) / period);
        for (int pos = 0; pos < frames; pos += 128)
            s.process(x.data() + pos, y.data() + pos, 128);
        int crossings = 0;
        for (size_t i = size_t(frames / 2); i + 1 < y.size(); ++i)
            crossings += y[i] < 0.0f && y[i + 1] >= 0.0f;
        const double expected = double(frames / 2) / period * std::exp2(semitones / 12.0);
        EXPECT_NEAR(crossings, expected, 2.0) << semitones; // a splice may cut a cycle
    }
}
