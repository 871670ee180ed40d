#include "dsp/amps/bass-acoustic/acoustic/AcousticTubeKernel.h"

#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

using namespace QN::ZRB::FX::VN3;

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 64;

// Gain 1 and volume 1 (x 15.92 and x 0.50), flat tone, both slots and the low cut off.
std::unique_ptr<AcousticTubeKernel> makeAmp(float gainKnob = 0.25059f, float volumeKnob = 1.0f)
{
    auto amp = std::make_unique<AcousticTubeKernel>();
    amp->prepare({.sampleRate = fs, .maximumBlockSize = block});
    amp->setGain(gainKnob);
    amp->setVolume(volumeKnob);
    return amp;
}

double gainAt(AcousticTubeKernel& amp, float hz, float amplitude = 1e-3f)
{
    amp.reset();
    const auto y = EffectTest::run(amp, EffectTest::sine(hz, amplitude, int(fs), fs), block);
    return EffectTest::amplitudeAt(y, hz, fs, size_t(fs / 2)) / amplitude;
}

// |H| of the bilinear one-pole high-pass at fc (corner not prewarped) at hz.
double onePoleHighpass(double hz, double fc)
{
    const double w = 2.0 * fs * std::tan(std::numbers::pi * hz / fs);
    return w / std::hypot(w, 2.0 * std::numbers::pi * fc);
}
} // namespace

// Every row the curve is known by, to the digits given, and the blend's swing at the ends.
TEST(AcousticTubeKernel, TubeCurvePassesItsKnownRows)
{
    const auto amp = makeAmp();
    const struct
    {
        float x, y;
    } rows[] = {{-6.0f, 124.8601f}, {-5.0f, 124.61510f}, {-3.5f, 116.08930f}, {-1.0f, 41.172089f}, {0.0f, 0.0f},
                {0.67f, -29.125290f}, {1.5f, -66.136963f}, {3.0f, -90.350319f}, {4.0f, -93.480904f}};
    const std::vector<float>& curve = AcousticTubeKernel::tubeCurvePoints();
    ASSERT_EQ(curve.size(), 1001u);
    for (const auto& r : rows)
        EXPECT_NEAR(curve[size_t(std::lround((r.x + 6.0f) * 100.0f))], r.y, 1e-4f * std::max(1.0f, std::fabs(r.y)))
            << r.x;
    for (size_t i = 1; i < curve.size(); ++i)
        ASSERT_LT(curve[i], curve[i - 1]) << "falls everywhere, at x = " << -6.0 + 0.01 * double(i);
    EXPECT_NEAR((curve[601] - curve[599]) / 0.02f, -42.72f, 0.01f) << "slope at 0";
    EXPECT_NEAR(amp->tubeStage(-6.0f), -4.46f, 0.005f);
    EXPECT_NEAR(amp->tubeStage(4.0f), 3.09f, 0.005f);
    EXPECT_NEAR(amp->tubeStage(-20.0f), 0.5f * (-20.0f - AcousticTubeKernel::curveWeight *
                                                             (124.8601f - 0.0457763671875f * -14.0f)),
                1e-3f)
        << "continues with its end slope";
}

// At a low level the blend is unity: a small sine passes at gain times volume, less only what the 20 Hz
// high-pass takes at the low B.
TEST(AcousticTubeKernel, SmallSignalPassesAtGainTimesVolumeFromTheLowB)
{
    const auto amp = makeAmp();
    const double expected = amp->inputGain() * amp->outputGain();
    EXPECT_NEAR(amp->inputGain(), 1.0f, 1e-4f);
    EXPECT_NEAR(amp->outputGain(), 0.5023773f, 1e-6f);
    for (const float hz : {31.0f, 100.0f, 1000.0f})
        EXPECT_NEAR(gainAt(*amp, hz) / expected, onePoleHighpass(hz, 20.0), 2e-3) << hz << " Hz";
}

// The tapers: gain x² times 15.924287, volume x times 0.5023773.
TEST(AcousticTubeKernel, GainAndVolumeTapers)
{
    AcousticTubeKernel amp;
    for (const float x : {0.0f, 0.5f, 1.0f})
    {
        amp.setGain(x);
        amp.setVolume(x);
        EXPECT_FLOAT_EQ(amp.inputGain(), x * x * 15.924287f);
        EXPECT_FLOAT_EQ(amp.outputGain(), x * 0.5023773f);
    }
}

// Drive: the harmonics grow with the gain knob, and the bent, asymmetric signal leaves no DC.
TEST(AcousticTubeKernel, HarmonicsGrowWithGainAndNoDcLeaves)
{
    std::vector<double> ratios;
    for (const float g : {0.2f, 0.5f, 1.0f})
    {
        const auto amp = makeAmp(g);
        const auto y = EffectTest::run(*amp, EffectTest::sine(220.0f, 0.3f, int(fs), fs), block);
        ratios.push_back(EffectTest::harmonicRatio(y, 220.0f, fs, size_t(fs / 2)));
        double mean = 0.0;
        for (size_t i = y.size() / 2; i < y.size(); ++i)
            mean += y[i];
        mean /= double(y.size() / 2);
        EXPECT_LT(std::fabs(mean), 1e-3 * EffectTest::rms(y, y.size() / 2)) << "gain knob " << g;
    }
    EXPECT_TRUE(EffectTest::risesBy(ratios, 1.5));
}

// Each control moves its own band by its range and leaves a far band alone.
TEST(AcousticTubeKernel, ToneControlsMoveTheirBands)
{
    using Setter = void (AcousticTubeKernel::*)(float);
    const struct
    {
        Setter set;
        const char* name;
        float band, far, rangeDb;
    } controls[] = {{&AcousticTubeKernel::setBass, "bass", 60.0f, 8000.0f, 18.0f},
                    {&AcousticTubeKernel::setMid, "mid", 1100.0f, 60.0f, 12.0f},
                    {&AcousticTubeKernel::setTreble, "treble", 12000.0f, 100.0f, 18.0f},
                    {&AcousticTubeKernel::setPresence, "presence", 18000.0f, 300.0f, 18.0f}};
    for (const auto& c : controls)
    {
        auto amp = makeAmp();
        ((*amp).*c.set)(0.0f);
        const double lowBand = gainAt(*amp, c.band), lowFar = gainAt(*amp, c.far);
        ((*amp).*c.set)(1.0f);
        const double swing = EffectTest::decibels(gainAt(*amp, c.band) / lowBand);
        EXPECT_GT(swing, 0.75 * c.rangeDb) << c.name;
        EXPECT_LE(swing, c.rangeDb + 0.1) << c.name;
        EXPECT_LT(std::fabs(EffectTest::decibels(gainAt(*amp, c.far) / lowFar)), 0.25 * c.rangeDb) << c.name;
    }
}

// The low cut is an 80 Hz high-pass, on only for exactly 1.
TEST(AcousticTubeKernel, LowCutCutsBelowEightyHertzOnlyWhenOn)
{
    auto amp = makeAmp();
    const double open = gainAt(*amp, 40.0f);
    amp->setLowCut(0.999f);
    EXPECT_NEAR(gainAt(*amp, 40.0f), open, 1e-6);
    amp->setLowCut(1.0f);
    EXPECT_NEAR(gainAt(*amp, 40.0f) / open, onePoleHighpass(40.0, 80.0), 5e-3);
}
