#include "dsp/amps/framework/ChorusVibratoStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

using namespace QN::ZRB::TK;

namespace
{
// Clock frequencies of the measured curve at the control values 0, 0.3, ..., 15.
const double clock[] = {
    225000,    224190.48, 221892.16, 218300.3,  213610.19, 208017.14, 201716.44, 194903.36, 187773.2,
    180521.28, 173342.86, 166433.23, 159987.7,  154196.1,  149122.7,  144706.3,  140880.12, 137577.53,
    134731.78, 132276.17, 130144,    128268.56, 126583.15, 125021.06, 123515.57, 122000,    120420.43,
    118774.14, 117071.25, 115321.84, 113536,    111723.83, 109895.42, 108060.87, 106230.27, 104413.71,
    102621.29, 100863.1,  99149.32,  97492.016, 95905.14,  94402.75,  92998.88,  91707.586, 90542.89,
    89518.86,  88649.516, 87948.92,  87431.1,   87110.12,  87000};

// The 512-stage line's delay in seconds: half a clock period per stage, linear between the points and
// held beyond both ends.
double expectedDelay(double control)
{
    const double t = std::clamp(control / 0.3, 0.0, 50.0);
    const int i = std::min(int(t), 49);
    const double d0 = 256.0 / clock[i], d1 = 256.0 / clock[i + 1];
    return d0 + (t - i) * (d1 - d0);
}

// The stage's triangle at phase p in [0, 1): 0 rising to 1 at a quarter, -1 at three quarters.
double triangle(double p)
{
    return p < 0.25 ? 4.0 * p : p < 0.75 ? 2.0 - 4.0 * p : 4.0 * p - 4.0;
}

struct Stage
{
    ChorusVibratoStage stage;
    Stage(float fs, int block, bool opposite)
    {
        stage.prepare(opposite);
        stage.setMaxBlockSize(block);
        stage.setSampleRate(fs);
        stage.reset();
    }
};

// The delay in samples of every output sample of a ramp: the linear read of a ramp is exact.
std::vector<double> measuredDelays(ChorusVibratoStage& stage, int n)
{
    std::vector<float> ramp(static_cast<size_t>(n)), out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        ramp[size_t(i)] = float(i);
    stage.process(ramp.data(), out.data(), n);
    std::vector<double> delays(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        delays[size_t(i)] = double(i) - out[size_t(i)];
    return delays;
}
} // namespace

// A pair in chorus mode sweeps the curve with opposite-phase triangles about 4.469 control units.
TEST(ChorusVibratoStage, OppositePairFollowsTheControlCurve)
{
    const float fs = 48000.0f;
    const int n = 48000;
    Stage a(fs, 512, false), b(fs, 512, true);
    for (Stage* s : {&a, &b})
    {
        s->stage.setChorusMode(true);
        s->stage.setChorusSpeed(0.0f);
    }
    ASSERT_EQ(48000, a.stage.chorusPeriod());
    const std::vector<double> da = measuredDelays(a.stage, n), db = measuredDelays(b.stage, n);
    const double centre = 4.4693799, depth = 11.0 * 0.5998186;
    double lowest = 1.0, highest = 0.0;
    for (int i = 200; i < n; i += 7)
    {
        const double p = double(i) / n;
        const double cvA = centre + depth * triangle(p);
        const double cvB = centre + depth * triangle(std::fmod(p + 0.5, 1.0));
        ASSERT_NEAR(expectedDelay(cvA) * fs, da[size_t(i)], 0.02) << i;
        ASSERT_NEAR(expectedDelay(cvB) * fs, db[size_t(i)], 0.02) << i;
        lowest = std::min(lowest, da[size_t(i)] / fs);
        highest = std::max(highest, da[size_t(i)] / fs);
    }
    // The sweep sits on the lower clamp (512/450000 s) and reaches its peak of 11.07 units.
    EXPECT_NEAR(512.0 / 450000.0, lowest, 0.02 / fs);
    EXPECT_NEAR(expectedDelay(centre + depth), highest, 0.05 / fs);
}

TEST(ChorusVibratoStage, VibratoSweepFollowsSpeedAndDepth)
{
    struct Case
    {
        float speed, depth;
        int period;
        double sweep; // control units either side of the centre
    };
    const float fs = 44100.0f;
    const Case cases[] = {
        {0.0f, 1.0f, int(fs / 3.4f), 11.0 * 0.5998186},
        {1.0f, 1.0f, int(fs / 12.5f), 2.5 * 0.5998186},
        {0.5f, 0.5f, int(fs / 7.95f), 0.5 * 6.75 * 0.5998186},
    };
    for (const Case& c : cases)
    {
        Stage s(fs, 256, false);
        s.stage.setVibratoSpeed(c.speed);
        s.stage.setVibratoDepth(c.depth);
        EXPECT_EQ(c.period, s.stage.vibratoPeriod()) << c.speed;
        std::vector<float> cv(static_cast<size_t>(c.period));
        for (int at = 0; at < c.period; at += 256)
            s.stage.controlValues(cv.data() + at, std::min(256, c.period - at));
        const double centre = 4.4693799 * c.depth;
        const double quarter = c.period / 4;
        EXPECT_NEAR(centre, cv[0], 1e-5) << c.speed;
        EXPECT_NEAR(centre + c.sweep * std::sin(2.0 * std::numbers::pi * quarter / c.period),
                    cv[size_t(quarter)], 5e-3)
            << c.speed;
    }
}

TEST(ChorusVibratoStage, CurveEndsBoostAndLineSize)
{
    Stage s(44100.0f, 64, false);
    EXPECT_EQ(512.0f / 450000.0f, s.stage.delayAt(-2.0f));
    EXPECT_EQ(512.0f / 450000.0f, s.stage.delayAt(0.0f));
    EXPECT_EQ(512.0f / 174000.0f, s.stage.delayAt(15.0f));
    EXPECT_EQ(512.0f / 174000.0f, s.stage.delayAt(40.0f));
    EXPECT_EQ(256, s.stage.delayLineSize());
    EXPECT_LT(512.0 / 174000.0 * 44100.0 + 1.0, 256.0);

    // Boosted at speed 0 the triangle reaches 4.469 +- 12.596: past both clamps, so the delay sits at
    // each end for a while.
    s.stage.setChorusMode(true);
    s.stage.setChorusSpeed(0.0f);
    s.stage.setChorusBoost(true);
    std::vector<float> cv(44100);
    for (int at = 0; at < 44100; at += 64)
        s.stage.controlValues(cv.data() + at, std::min(64, 44100 - at));
    EXPECT_NEAR(4.4693799 + 21.0 * 0.5998186, *std::max_element(cv.begin(), cv.end()), 1e-3);
    EXPECT_NEAR(4.4693799 - 21.0 * 0.5998186, *std::min_element(cv.begin(), cv.end()), 1e-3);

    // A speed change re-periods the LFO and wraps its counter into the new period without restarting.
    s.stage.setChorusSpeed(1.0f);
    EXPECT_EQ(int(44100.0f / 3.0f), s.stage.chorusPeriod());
    for (float rate : {48000.0f, 96000.0f})
    {
        s.stage.setSampleRate(rate);
        EXPECT_EQ(rate == 48000.0f ? 256 : 512, s.stage.delayLineSize());
    }
}

TEST(ChorusVibratoStage, ConstantInputComesOutConstantAndUnreadyStageIsSilent)
{
    Stage s(48000.0f, 100, false);
    std::vector<float> in(1000, 0.25f), out(1000);
    s.stage.process(in.data(), out.data(), 1000);
    for (int i = 200; i < 1000; ++i)
        ASSERT_FLOAT_EQ(0.25f, out[size_t(i)]) << i;

    ChorusVibratoStage unready;
    unready.prepare(false);
    out.assign(1000, 1.0f);
    unready.process(in.data(), out.data(), 1000);
    EXPECT_EQ(0.0f, *std::max_element(out.begin(), out.end()));
}
