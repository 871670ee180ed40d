#include "dsp/amps/american/silver/SilverTwelveTremolo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace QN::ZRB::FX::VN3;

namespace
{
constexpr float fs = 44100.0f;

void start(SilverTwelveTremolo& t)
{
    t.prepare(SilverTwelveTremolo::rateRange, SilverTwelveTremolo::curve.data(),
              SilverTwelveTremolo::curvePoints, SilverTwelveTremolo::curveStart);
    t.setSampleRate(fs);
}

std::vector<float> gains(SilverTwelveTremolo& t, int n)
{
    std::vector<float> y(static_cast<size_t>(n), 1.0f);
    t.process(y.data(), y.data(), n);
    return y;
}
} // namespace

// The curve meets its known points; the gain 2 curve(m) - 1 is held below the curve's start.
TEST(SilverTwelveTremolo, GainCurvePassesItsKnownPoints)
{
    SilverTwelveTremolo t;
    start(t);
    const struct
    {
        float m, curve;
    } rows[] = {{0.53392f, 0.513498f}, {0.58076f, 0.554713f}, {0.65103f, 0.629215f},
                {0.76813f, 0.82054f},  {0.88524f, 0.937823f}, {1.0f, 0.94818f}};
    for (const auto& r : rows)
        EXPECT_NEAR(t.gainAt(r.m), 2.0f * r.curve - 1.0f, 2e-5f) << r.m;
    EXPECT_NEAR(t.gainAt(0.26314f), 0.026996f, 1e-5f);
    EXPECT_NEAR(t.gainAt(1.2f), 0.89636f, 1e-5f);
}

TEST(SilverTwelveTremolo, RateFollowsTheSquareOfTheSpeed)
{
    SilverTwelveTremolo t;
    start(t);
    EXPECT_FLOAT_EQ(t.rateHz(), 4.0f);
    for (const auto& [speed, hz] : {std::pair{0.0f, 4.0f}, {0.5f, 5.5f}, {1.0f, 10.0f}})
    {
        t.setSpeed(speed);
        EXPECT_FLOAT_EQ(t.rateHz(), hz) << speed;
    }
}

// At full strength the gain swings between its held start (0.027) and 0.896, once per period; every
// period begins at the sine's zero, the middle of the swing, and the wrap sample reads it too.
TEST(SilverTwelveTremolo, FullStrengthSwingsOncePerPeriodFromTheMiddle)
{
    SilverTwelveTremolo t;
    start(t);
    t.setSpeed(0.5f);
    t.setDepth(0.46608025f);
    EXPECT_NEAR(t.shapedDepth(), 0.73686f, 1e-5f);
    const auto y = gains(t, int(fs)); // 5.5 periods
    const float middle = t.gainAt(1.0f - 0.5f * t.shapedDepth());
    EXPECT_EQ(y[0], middle);
    EXPECT_NEAR(*std::min_element(y.begin(), y.end()), 0.026996f, 1e-5f);
    EXPECT_NEAR(*std::max_element(y.begin(), y.end()), 0.89636f, 1e-4f);
    // Each later period starts where the phase restarts: two samples read phase 0 (the wrap and the
    // next one).
    std::vector<size_t> starts = {0};
    for (size_t i = 1; i + 1 < y.size(); ++i)
        if (y[i] == middle && y[i + 1] == middle) starts.push_back(i);
    ASSERT_EQ(starts.size(), 6u);
    for (size_t k = 1; k < starts.size(); ++k)
        EXPECT_NEAR(double(starts[k] - starts[k - 1]), fs / 5.5, 2.5) << k;
}

// Depth 0 passes the input untouched and restarts the period, so the next depth starts at phase 0.
TEST(SilverTwelveTremolo, DepthZeroPassesTheInputAndRestartsThePeriod)
{
    SilverTwelveTremolo t;
    start(t);
    t.setDepth(0.3f);
    gains(t, 3000);
    t.setDepth(0.0f);
    const std::vector<float> x = {0.5f, -0.25f, 1e-3f, 0.9f};
    std::vector<float> y(x.size());
    t.process(x.data(), y.data(), int(x.size()));
    EXPECT_EQ(y, x);
    t.setDepth(0.3f);
    EXPECT_EQ(gains(t, 1)[0], t.gainAt(1.0f - 0.5f * t.shapedDepth()));
}
