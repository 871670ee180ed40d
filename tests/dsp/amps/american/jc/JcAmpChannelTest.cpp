#include "dsp/amps/american/jc/JcAmpChannel.h"
#include "dsp/amps/american/jc/JcAmpCurves.h"
#include "dsp/amps/american/jc/JcDistortionCircuit.h"

#include "tests/dsp/amps/american/jc/JcTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace QN::ZRB::FX::VN3;
using namespace JcTest;

namespace
{
constexpr JcAmpChannel::Numbers numbers{
    .inputTrimDb = -17.965504f, .diodePoints = 101, .diodeRange = 0.7f, .chorusBoost = false};

std::unique_ptr<JcAmpChannel> channel()
{
    auto c = std::make_unique<JcAmpChannel>(numbers);
    c->prepare();
    c->setMaxBlockSize(block);
    c->setSampleRate(fs);
    c->reset();
    return c;
}

std::vector<float> preamp(JcAmpChannel& c, std::vector<float> x)
{
    for (size_t at = 0; at < x.size(); at += block)
    {
        float* p = x.data() + at;
        c.processPreamp(p, p, int(std::min<size_t>(block, x.size() - at)));
    }
    return x;
}

// The small-signal gain of the preamp half at hz, in dB.
double preampGainDb(JcAmpChannel& c, float hz)
{
    const float level = 1e-4f;
    const auto y = preamp(c, sine(hz, level, int(fs / 2), fs));
    return decibels(amplitudeAt(y, hz, fs, size_t(fs / 4)) / level);
}
} // namespace

// Every telling point is on its curve, the two cells around 0 follow the slope at 0, the curve is flat
// below its range and continues with its slope above it, and between two telling points it moves one
// way only.
TEST(JcAmpCurves, PassTheirTellingPointsAndSlopes)
{
    for (const JcCurveShape* shape : {&jcPreampCurve, &jcSecondStageCurve, &jcPowerCurve})
    {
        QN::ZRB::TK::TransferCurveTable table;
        buildJcCurve(table, *shape);
        EXPECT_EQ(shape->points, table.count);
        for (const auto& p : shape->telling)
            EXPECT_NEAR(p.y, table.lookup(float(p.x)), 2e-4 * std::max(1.0, std::abs(p.y))) << p.x;
        const float step = (shape->xMax - shape->xMin) / float(shape->points - 1);
        for (float x : {-step, step})
            EXPECT_NEAR(shape->slopeAtZero, table.lookup(x) / x, 1e-3 * std::abs(shape->slopeAtZero));
        EXPECT_EQ(table.lookup(shape->xMin), table.lookup(shape->xMin - 5.0f));
        EXPECT_NEAR(shape->slopeAbove, table.lookup(shape->xMax + 2.0f) - table.lookup(shape->xMax + 1.0f),
                    1e-5);
        for (size_t k = 0; k + 1 < shape->telling.size(); ++k)
        {
            const auto &a = shape->telling[k], &b = shape->telling[k + 1];
            const double direction = b.y > a.y ? 1.0 : -1.0;
            for (double x = a.x; x + step <= b.x + 1e-9; x += step)
                ASSERT_GE(direction * (table.lookup(float(x + step)) - table.lookup(float(x))), -1e-5)
                    << shape->xMin << " at " << x;
        }
    }
}

// The diode pair limits: a loud input comes out far below its small-signal gain, more so with the
// drive up; a full-scale square and a DC step give finite output, and reset gives a fresh circuit.
TEST(JcDistortionCircuit, DiodesLimitLoudSignalsAndTheSolveStaysFinite)
{
    const auto run = [](float drive, std::vector<float> x)
    {
        JcDistortionCircuit circuit;
        circuit.prepare(101, 0.7f);
        circuit.design(drive, fs);
        circuit.reset();
        circuit.process(x.data(), int(x.size()));
        return x;
    };
    for (float drive : {0.0f, 0.5f, 1.0f})
    {
        const double small = amplitudeAt(run(drive, sine(500.0f, 1e-3f, 9600, fs)), 500.0f, fs, 4800) / 1e-3;
        const double loud = amplitudeAt(run(drive, sine(500.0f, 1.0f, 9600, fs)), 500.0f, fs, 4800);
        EXPECT_GT(small, 0.0) << drive;
        EXPECT_LT(decibels(loud / small), -6.0) << drive;
        std::vector<float> square = EffectTest::square(100.0f, 1.0f, 9600, fs);
        std::vector<float> step(9600, 1.0f);
        for (auto* x : {&square, &step})
            for (float v : run(drive, *x))
                ASSERT_TRUE(std::isfinite(v)) << drive;
    }

    JcDistortionCircuit circuit;
    circuit.prepare(101, 0.7f);
    circuit.design(0.7f, fs);
    auto x = sine(300.0f, 0.8f, 2048, fs);
    auto first = x, again = x;
    circuit.process(first.data(), 2048);
    circuit.reset();
    circuit.process(again.data(), 2048);
    EXPECT_EQ(first, again);
}

// Treble, Mid and Bass move the bands they name the way they say; Volume 0 is silent; Bright lifts the
// top most at low Volume.
TEST(JcAmpChannel, ToneVolumeAndBrightMoveTheirBands)
{
    struct Case
    {
        const char* name;
        void (JcAmpChannel::*set)(float);
        float hz;
    };
    const Case cases[] = {{"treble", &JcAmpChannel::setTreble, 8000.0f},
                          {"mid", &JcAmpChannel::setMid, 700.0f},
                          {"bass", &JcAmpChannel::setBass, 60.0f}};
    for (const Case& c : cases)
    {
        auto low = channel(), high = channel();
        ((*low).*c.set)(0.0f);
        ((*high).*c.set)(1.0f);
        EXPECT_GT(preampGainDb(*high, c.hz) - preampGainDb(*low, c.hz), 3.0) << c.name;
    }

    auto quiet = channel();
    quiet->setVolume(0.0f);
    const auto y = preamp(*quiet, sine(440.0f, 0.5f, 4800, fs));
    // Silent but for the curve table's rounding at 0 (-100 dB).
    for (float v : y)
        ASSERT_LT(std::abs(v), 1e-5f);

    const auto brightLift = [](float volume)
    {
        auto off = channel(), on = channel();
        for (auto* c : {off.get(), on.get()})
            c->setVolume(volume);
        on->setBright(1.0f);
        return preampGainDb(*on, 6000.0f) - preampGainDb(*off, 6000.0f);
    };
    const double atLow = brightLift(0.1f), atHigh = brightLift(0.9f);
    EXPECT_GT(atLow, 3.0);
    EXPECT_GT(atLow, atHigh + 3.0);
}

// The Dist switch puts the diode circuit, with its harmonics, in the path; setting the oversampling flag it
// already has clears nothing, while a change of flag changes the curves' path.
TEST(JcAmpChannel, DistSwitchAndOversamplingFlag)
{
    const auto x = sine(220.0f, 0.05f, 9600, fs);
    auto plain = channel(), distorted = channel();
    distorted->setDistortion(1.0f);
    distorted->setDistortionDrive(1.0f);
    const double clean = EffectTest::harmonicRatio(preamp(*plain, x), 220.0f, fs, 4800);
    const double dirty = EffectTest::harmonicRatio(preamp(*distorted, x), 220.0f, fs, 4800);
    EXPECT_GT(dirty, 2.0 * clean);

    auto reference = channel(), again = channel(), changed = channel();
    const std::vector<float> head(x.begin(), x.begin() + 4800), tail(x.begin() + 4800, x.end());
    for (auto* c : {reference.get(), again.get(), changed.get()})
        preamp(*c, head);
    again->setOversampling(false);
    changed->setOversampling(true);
    const auto expected = preamp(*reference, tail);
    EXPECT_EQ(expected, preamp(*again, tail));
    EXPECT_NE(expected, preamp(*changed, tail));
}
