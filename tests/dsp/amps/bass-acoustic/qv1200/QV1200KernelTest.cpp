#include "dsp/amps/bass-acoustic/qv1200/QV1200Kernel.h"

#include "tests/dsp/amps/framework/ContinuousResponse.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace QN::ZRB::FX::VN3;

namespace
{
using Kernel = QV1200Kernel;
using Settings = std::function<void(Kernel&)>;
constexpr float fs = 48000.0f;
constexpr int block = 64;
constexpr float diPeak = 0.25f;

// The panel's defaults, as the model sets them.
void defaults(Kernel& k)
{
    k.setVolume(0.62f);
    k.setTreble(0.1f);
    k.setBass(0.53f);
    k.setContour(0.1f);
    k.setRate(0.55f);
    k.setDepth(0.0f);
    k.setReverb(0.0f);
}

std::unique_ptr<Kernel> make(const Settings& settings)
{
    auto k = std::make_unique<Kernel>();
    EffectTest::bringUp(*k, fs, block);
    defaults(*k);
    settings(*k);
    k->reset();
    return k;
}

std::vector<float> render(const Settings& settings, const std::vector<float>& x)
{
    return EffectTest::run(*make(settings), x, block);
}
} // namespace

// The stage and power curves through their known points, held (stage) or continued by their end slopes
// (power) beyond their ranges; the power curve is odd.
TEST(QV1200Kernel, CurvesPassTheirKnownPoints)
{
    const auto k = make([](Kernel&) {});
    const std::array<std::array<float, 2>, 12> stage{{{-4, 88.42f},
                                                      {-3.3f, 88.42f},
                                                      {-2, 58.07f},
                                                      {-1, 29.78f},
                                                      {-0.5f, 15.03f},
                                                      {0, 0},
                                                      {0.5f, -15.26f},
                                                      {1, -30.7f},
                                                      {2, -61.96f},
                                                      {4, -123.5f},
                                                      {6, -154},
                                                      {8, -156.5f}}};
    for (const auto& [x, y] : stage)
        EXPECT_NEAR(k->stageTable().lookup(x), y, 0.01f) << x;
    EXPECT_FLOAT_EQ(k->stageTable().lookup(-9.0f), 88.42f);
    EXPECT_FLOAT_EQ(k->stageTable().lookup(20.0f), -156.5f);
    const std::array<std::array<float, 2>, 5> power{
        {{0, 0}, {1, 7.33f}, {2, 14.98f}, {5, 39.81f}, {10, 49.67f}}};
    for (const auto& [x, y] : power)
    {
        EXPECT_NEAR(k->powerTable().lookup(x), y, 0.01f) << x;
        EXPECT_NEAR(k->powerTable().lookup(-x), -y, 0.01f) << -x;
    }
    EXPECT_NEAR(k->powerTable().lookup(12.0f) - k->powerTable().lookup(10.0f), 2.0f * 0.21056648f, 1e-3f);
    EXPECT_NEAR(k->powerTable().lookup(-10.0f) - k->powerTable().lookup(-12.0f), 2.0f * 0.21094793f, 1e-3f);
}

// The tremolo: no depth leaves the signal alone; full depth at 1.4 Hz swings the gain from 1 down to
// 1 - 64/65.96, at 10 Hz by 64/164 of that.
TEST(QV1200Kernel, TremoloSwingsByItsDepthLessenedAtFastRates)
{
    struct Case
    {
        float rateKnob, rateHz;
    };
    for (const Case c : {Case{0.0f, 1.4f}, Case{1.0f, 10.0f}})
    {
        const float k = 64.0f / (c.rateHz * c.rateHz + 64.0f);
        // The tremolo's gain is read as the ratio of two renders of a quiet tone, with and without depth:
        // the preamp's filters are linear and the stage is driven far below its knee.
        const auto tone = EffectTest::sine(2000.0f, 0.001f, int(fs * 1.5f), fs);
        const auto flat = render([&](Kernel& kernel) { kernel.setRate(c.rateKnob); }, tone);
        const auto swung = render(
            [&](Kernel& kernel)
            {
                kernel.setRate(c.rateKnob);
                kernel.setDepth(1.0f);
            },
            tone);
        EXPECT_NEAR(make([&](Kernel& kernel) { kernel.setRate(c.rateKnob); })->tremoloRate(), c.rateHz,
                    1e-4f);
        // Envelope over one cycle of the 2 kHz tone (24 samples) from the second period on.
        float lowest = 1.0f, highest = 0.0f;
        const size_t from = size_t(fs / c.rateHz);
        for (size_t at = from; at + 24 < tone.size(); at += 24)
        {
            const double ratio =
                EffectTest::rms(std::vector<float>(swung.begin() + long(at), swung.begin() + long(at + 24)),
                                0) /
                EffectTest::rms(std::vector<float>(flat.begin() + long(at), flat.begin() + long(at + 24)), 0);
            lowest = std::min(lowest, float(ratio));
            highest = std::max(highest, float(ratio));
        }
        EXPECT_NEAR(highest, 1.0f, 0.02f) << c.rateHz;
        EXPECT_NEAR(lowest, 1.0f - k, 0.02f) << c.rateHz;
    }
}

// The tone stack holds Contour at 0.99 and Treble inside [0.01, 0.99].
TEST(QV1200Kernel, ToneStackClampsContourAndTreble)
{
    const auto system = [](float contour, float treble)
    {
        return make(
                   [=](Kernel& k)
                   {
                       k.setContour(contour);
                       k.setTreble(treble);
                   })
            ->toneStackSystem();
    };
    for (double hz : {60.0, 500.0, 4000.0})
    {
        EXPECT_DOUBLE_EQ(magnitude(system(1.0f, 1.0f), hz), magnitude(system(0.99f, 0.99f), hz)) << hz;
        EXPECT_DOUBLE_EQ(magnitude(system(0.5f, 0.0f), hz), magnitude(system(0.5f, 0.01f), hz)) << hz;
    }
    // Treble lifts the top against the bass.
    EXPECT_GT(magnitude(system(0.5f, 0.99f), 4000.0) / magnitude(system(0.5f, 0.01f), 4000.0), 2.0);
}

// MidBoost lifts a broad band around 800 Hz by up to 8 dB (through the stage, measured at a low level).
TEST(QV1200Kernel, MidBoostLiftsTheMids)
{
    const auto level = [](bool on, float hz)
    {
        const auto x = EffectTest::sine(hz, 0.01f, int(fs / 2), fs);
        return EffectTest::amplitudeAt(render([on](Kernel& k) { k.setMidBoost(on ? 1.0f : 0.0f); }, x), hz,
                                       fs, x.size() / 2);
    };
    EXPECT_NEAR(EffectTest::decibels(level(true, 800.0f) / level(false, 800.0f)), 8.0, 0.3);
    EXPECT_NEAR(EffectTest::decibels(level(true, 100.0f) / level(false, 100.0f)), 6.2, 0.3);
}

// Reverb's level follows the knob's taper; at 0 it sends nothing.
TEST(QV1200Kernel, ReverbAtZeroStopsAndClears)
{
    const auto k = make([](Kernel& kernel) { kernel.setReverb(0.8f); });
    EXPECT_NEAR(k->reverbLevel(), std::pow(0.8f, 3.321928f) * 0.01f, 1e-7f);
    k->setReverb(0.0f);
    EXPECT_EQ(k->reverbLevel(), 0.0f);
}

// Volume adds harmonics that grow with it, and a low B keeps its fundamental and no DC.
TEST(QV1200Kernel, VolumeAddsHarmonicsAndLowBKeepsItsFundamental)
{
    const auto ratios =
        EffectTest::harmonicRatios([](float volume, const std::vector<float>& x)
                                   { return render([volume](Kernel& k) { k.setVolume(volume); }, x); },
                                   {0.3f, 0.6f, 1.0f}, 110.0f, diPeak, fs);
    EXPECT_TRUE(EffectTest::risesBy(ratios, 1.2)) << ratios[0] << " " << ratios[1] << " " << ratios[2];

    const float lowB = 30.87f;
    const auto x = EffectTest::sine(lowB, diPeak, int(2 * fs), fs);
    const auto y = render([](Kernel& k) { k.setVolume(1.0f); }, x);
    const int period = int(std::lround(fs / lowB));
    const size_t from = y.size() - size_t(10 * period);
    double mean = 0.0;
    for (size_t i = from; i < y.size(); ++i)
        mean += double(y[i]);
    mean /= double(y.size() - from);
    EXPECT_LT(std::fabs(mean), 0.01 * EffectTest::rms(y, from));
    EXPECT_GT(EffectTest::decibels(EffectTest::amplitudeAt(y, lowB, fs, y.size() / 2) /
                                   EffectTest::amplitudeAt(y, 2.0f * lowB, fs, y.size() / 2)),
              -6.0);
}
