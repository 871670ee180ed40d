#include "dsp/amps/american/Calder57CustomPellinKernel.h"

#include "tests/dsp/amps/american/Calder57KernelChecks.h"

#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

using namespace QN::ZRB::FX::VN3;
using EffectTest::amplitudeAt;

namespace
{
constexpr float fs = 48000.0f;
constexpr int block = 256;

std::unique_ptr<Calder57PellinInputStage> inputStage(int instruments)
{
    auto stage = std::make_unique<Calder57PellinInputStage>();
    stage->prepare();
    stage->setMaxBlockSize(block);
    stage->setSampleRate(fs);
    stage->setOversampling(0);
    stage->setInstruments(instruments);
    return stage;
}

std::vector<float> run(Calder57PellinInputStage& stage, std::vector<float> x)
{
    for (size_t at = 0; at < x.size(); at += block)
        stage.process(x.data() + at, int(std::min<size_t>(block, x.size() - at)));
    return x;
}

std::unique_ptr<Calder57CustomPellinKernel> kernel(float volume)
{
    auto k = std::make_unique<Calder57CustomPellinKernel>();
    k->prepare();
    k->setMaxBlockSize(block);
    k->setSampleRate(fs);
    k->setVolume(volume);
    k->reset();
    return k;
}

} // namespace

// A constant input reaches the first triode 5.65 dB down (the shelf), and the curve passes the plate
// voltages its grid voltages give.
TEST(Calder57PellinInputStage, DcThroughTheShelfMeetsTheTriodeCurve)
{
    const float shelfDc = 0.5217951f;
    const struct
    {
        float grid, plate;
    } rows[] = {{-3.0f, 88.9136f}, {-1.0f, 54.7579f}, {-0.1f, 6.31688f}, {0.0f, 0.0f},
                {0.1f, -6.46237f}, {1.0f, -69.5863f}, {2.0f, -141.39f},  {3.0f, -172.976f},
                {5.0f, -181.492f}, {7.0f, -183.667f}};
    for (const auto& row : rows)
    {
        auto stage = inputStage(0);
        const auto y = run(*stage, std::vector<float>(size_t(fs), row.grid / shelfDc));
        EXPECT_NEAR(y.back(), row.plate, 0.002f * std::abs(row.plate) + 1e-4f) << row.grid;
    }
    // Beyond the table: flat below -3 V, the given slope above 7 V.
    auto below = inputStage(0), above = inputStage(0);
    EXPECT_NEAR(run(*below, std::vector<float>(size_t(fs), -5.0f / shelfDc)).back(), 88.9136f, 0.2f);
    EXPECT_NEAR(run(*above, std::vector<float>(size_t(fs), 9.0f / shelfDc)).back(),
                -183.667f - 2.0f * 0.7003784f, 0.4f);
}

// The instruments input drives the first triode with exactly half the signal.
TEST(Calder57PellinInputStage, InstrumentsInputHalvesTheDrive)
{
    std::vector<float> x(4096), half(4096);
    for (size_t t = 0; t < x.size(); ++t)
    {
        x[t] = 0.3f * float(std::sin(0.03 * double(t))) + 0.1f;
        half[t] = 0.5f * x[t];
    }
    auto instruments = inputStage(1), full = inputStage(0);
    EXPECT_EQ(run(*instruments, x), run(*full, half));
}

// Oversampling: the input stage at 4x up to 48 kHz and 2x up to 96 kHz, the power half at 2x up to
// 96 kHz; above that both keep their codes; off is 1x for both.
TEST(Calder57CustomPellinKernel, OversamplingCodesFollowTheRate)
{
    expectOversamplingCodesFollowTheRate<Calder57CustomPellinKernel>(2);
}

// Volume drives the power circuit: at a moderate input the level and the share of the third harmonic
// grow with it, and at 0 the tone is gone (the output is the supply's ripple).
TEST(Calder57CustomPellinKernel, VolumeRaisesLevelAndDistortion)
{
    std::vector<float> tone(size_t(fs / 2));
    for (size_t t = 0; t < tone.size(); ++t)
        tone[t] = 0.05f * float(std::sin(2.0 * std::numbers::pi * 440.0 * double(t) / fs));
    double previousLevel = 0.0, previousShare = 0.0;
    for (float volume : {0.0f, 0.3f, 1.0f})
    {
        auto k = kernel(volume);
        std::vector<float> y(tone.size());
        for (size_t at = 0; at < tone.size(); at += block)
            k->process(tone.data() + at, y.data() + at, int(std::min<size_t>(block, tone.size() - at)));
        const double level = amplitudeAt(y, 440.0f, fs, y.size() / 2);
        const double share = amplitudeAt(y, 1320.0f, fs, y.size() / 2) / level;
        if (volume == 0.0f)
            EXPECT_LT(level, 1e-4);
        else
        {
            EXPECT_GT(level, 2.0 * previousLevel) << volume;
            EXPECT_GT(share, previousShare) << volume;
            previousShare = share;
        }
        previousLevel = level;
    }
}
