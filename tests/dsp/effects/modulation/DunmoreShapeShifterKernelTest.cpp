// The shaped tremolo: its gain curve, its depth, its wave and skew, its rate and tempo sync.
#include "dsp/effects/modulation/DunmoreShapeShifterKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;

struct Settings
{
    float depth = 0.5f, shape = 0.5f, wave = 0.5f, rate = 0.0f;
};

struct ShapeShifter
{
    DunmoreShapeShifterKernel kernel;

    explicit ShapeShifter(Settings s = {})
    {
        prepareKernel(kernel, fs);
        kernel.setDepth(s.depth);
        kernel.setShape(s.shape);
        kernel.setWave(s.wave);
        kernel.setRate(s.rate);
    }
    // The gain over `frames` samples of a constant input of 1.
    std::vector<float> gain(int frames) { return run(kernel, std::vector<float>(size_t(frames), 1.0f)); }
};
} // namespace

TEST(DunmoreShapeShifterKernel, TheGainCurvePassesItsKnownRows)
{
    ShapeShifter s;
    const float rows[][2] = {
        {0.0f, 0.0216893f}, {0.25f, 0.0553536f}, {0.5f, 0.1462349f}, {0.75f, 0.3860700f}, {1.0f, 1.0f}};
    for (const auto& row : rows)
        EXPECT_NEAR(s.kernel.responseCurve.lookup(row[0]), row[1], 1e-6f) << row[0];
    for (float x = 0.0f; x < 1.0f; x += 0.01f)
        EXPECT_LT(s.kernel.responseCurve.lookup(x), s.kernel.responseCurve.lookup(x + 0.01f)) << x;
}

// Depth 0 holds the gain at the curve's value at 0.957 without make-up; depth 1 with the square swings
// it between the curve's ends, raised by 4 dB.
TEST(DunmoreShapeShifterKernel, DepthSetsTheSwingAndTheMakeUp)
{
    ShapeShifter still({.depth = 0.0f});
    const auto flat = still.gain(96000);
    const float expected = still.kernel.responseCurve.lookup(0.957f);
    for (size_t i = 4800; i < flat.size(); i += 97)
        ASSERT_NEAR(flat[i], expected, 1e-5f) << i;

    ShapeShifter square({.depth = 1.0f, .wave = 1.0f});
    const auto swing = square.gain(96000);
    const float makeup = std::pow(10.0f, 4.0f / 20.0f);
    const auto settled = swing.begin() + 4800; // past the smoother's start from rest
    EXPECT_NEAR(*std::max_element(settled, swing.end()), makeup, 1e-3f);
    EXPECT_NEAR(*std::min_element(settled, swing.end()), 0.0216893f * makeup, 1e-3f);
}

// The deepest point of the triangle falls at the skew of the period (1 %, half and 99 %), to within the
// smoother's lag.
TEST(DunmoreShapeShifterKernel, ShapeMovesTheMiddleOfTheWave)
{
    for (const float shape : {0.0f, 0.5f, 1.0f})
    {
        ShapeShifter s({.depth = 1.0f, .shape = shape, .rate = 0.001f});
        const int period = s.kernel.period;
        s.gain(period); // the smoother settles over the first cycle
        const auto g = s.gain(period);
        const auto deepest = std::min_element(g.begin(), g.end()) - g.begin();
        const float skew = 0.98f * shape + 0.01f;
        EXPECT_NEAR(double(deepest) / double(period), double(skew), 0.01) << shape;
    }
}

TEST(DunmoreShapeShifterKernel, TheLedFollowsTheTriangle)
{
    ShapeShifter s;
    const int period = s.kernel.period;
    s.gain(1);
    EXPECT_EQ(s.kernel.runtimeValue(), 0.0f);
    s.gain(period / 2 - 1);
    EXPECT_NEAR(s.kernel.runtimeValue(), 2.0f, 1e-3f);
    s.gain(period / 4);
    EXPECT_NEAR(s.kernel.runtimeValue(), 1.0f, 1e-3f); // the triangle at half height
}

TEST(DunmoreShapeShifterKernel, TempoSyncGivesTheNoteRateWithinItsLimits)
{
    struct Case
    {
        int division, type;
        float bpm, hz;
    } cases[] = {
        {3, 0, 120.0f, 2.0f},    // a quarter note at 120 bpm
        {2, 0, 120.0f, 4.0f},    // an eighth
        {3, 2, 120.0f, 3.0f},    // a quarter triplet
        {0, 0, 120.0f, 15.625f}, // 16 Hz, held at the fastest rate
        {4, 1, 20.0f, 0.52f},    // 1/9 Hz, held at the slowest
    };
    for (const Case& c : cases)
    {
        ShapeShifter s;
        s.kernel.setSync(1.0f);
        s.kernel.setTempoSync(c.division, c.type, c.bpm);
        EXPECT_NEAR(s.kernel.rateHz, c.hz, 1e-4f) << c.division << "/" << c.type;
        EXPECT_EQ(s.kernel.period, int(fs / s.kernel.rateHz));
    }
    ShapeShifter unsynced({.rate = 1.0f});
    unsynced.kernel.setTempoSync(3, 0, 120.0f);
    EXPECT_NEAR(unsynced.kernel.rateHz, 15.625f, 1e-4f);
}

TEST(DunmoreShapeShifterKernel, ARateChangeKeepsThePhaseAndResetRestartsIt)
{
    ShapeShifter s;
    s.gain(s.kernel.period / 4);
    s.kernel.setRate(0.5f);
    EXPECT_NEAR(float(s.kernel.counter) / float(s.kernel.period), 0.25f, 1e-3f);
    s.kernel.reset();
    EXPECT_EQ(s.kernel.counter, 0);
}

// From the last sample of a 0.52 Hz cycle, rescaling to rate 0.034 lands the counter on the new period;
// it wraps there and the cycle goes on.
TEST(DunmoreShapeShifterKernel, ARescaledCounterStaysInsideItsPeriod)
{
    ShapeShifter s({.rate = 0.5f});
    s.kernel.setRate(0.0f);
    s.gain(s.kernel.period - 1);
    s.kernel.setRate(0.034f);
    EXPECT_LT(s.kernel.counter, s.kernel.period);
    const int32_t start = s.kernel.counter;
    s.gain(s.kernel.period);
    EXPECT_EQ(s.kernel.counter, start);
}
