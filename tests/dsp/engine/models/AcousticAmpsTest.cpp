// What the acoustic amps do with the effect units the rig gives them: the reverbs, the echoes and the
// modulations of their slots, and the tempo.
#include "testing/CatalogueModels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace CatalogueTest;

namespace
{
constexpr float fs = 48000.0f;
constexpr int oneSlotAmp = 27, twoSlotAmps[] = {28, 29};
// The ids of the two-slot amps.
constexpr int fx1Enable = 7, fx1Type = 8, fx2Enable = 11, fx2Type = 12, fx2Level = 13, fx2Time = 14, bpmSync = 16;
// The one-slot amp's.
constexpr int fxEnable = 6, fxType = 7, fxLevel = 8;

struct AcousticAmps : ::testing::Test
{
    static void SetUpTestSuite() { registerBuiltPack(); }

    static std::unique_ptr<Models::ModelBase> amp(int index)
    {
        return bringUp({Factory::amp, &Models::ampModelEntry(index)}, {.oversampling = false});
    }
};

// The type knobs' normalised positions: 0, 1/3, 2/3, 1.
float typePosition(int type)
{
    return float(type) / 3.0f;
}

double energyOf(const std::vector<float>& y, float fromSeconds, float toSeconds)
{
    double energy = 0.0;
    for (size_t t = size_t(fromSeconds * fs); t < size_t(toSeconds * fs); ++t)
        energy += double(y[t]) * y[t];
    return energy;
}

// Half a second of plucked notes, then a second of silence.
std::vector<float> notesThenSilence()
{
    std::vector<float> x = pluck(int(fs / 2), fs);
    x.resize(x.size() + size_t(fs), 0.0f);
    return x;
}
} // namespace

// Every reverb of FX1 rings on after the notes, 20 dB above the dry amp's own decay; the two halls
// are one unit at two sizes and ring differently.
TEST_F(AcousticAmps, EveryReverbTypeRingsOnAfterTheNotes)
{
    for (const int index : twoSlotAmps)
    {
        auto dry = amp(index);
        dry->setParameterNormalized(fx1Enable, 0.0f);
        const double dryTail = energyOf(playInBlocks(*dry, notesThenSilence()), 0.7f, 1.4f);
        std::vector<double> tails;
        for (int type = 0; type < 4; ++type)
        {
            auto model = amp(index);
            model->setParameterNormalized(fx1Enable, 1.0f);
            model->setParameterNormalized(fx1Type, typePosition(type));
            tails.push_back(energyOf(playInBlocks(*model, notesThenSilence()), 0.7f, 1.4f));
            EXPECT_GT(tails.back(), 100.0 * dryTail + 1e-12) << "amp " << index << ", reverb type " << type;
        }
        EXPECT_GT(std::fabs(10.0 * std::log10(tails[2] / tails[3])), 0.5) << "amp " << index;
    }
}

// Every unit of FX2 (delay, tape echo, chorus, flanger) and of the one-slot amp's slot (chorus, comb
// reverb, flanger, delay) at its full level changes what the amp plays by more than -30 dB.
TEST_F(AcousticAmps, EveryTimeAndModulationUnitIsHeard)
{
    const auto changeBy = [](int index, int enableId, int typeId, int levelId, int type) {
        auto off = amp(index);
        off->setParameterNormalized(enableId, 0.0f);
        auto on = amp(index);
        on->setParameterNormalized(enableId, 1.0f);
        on->setParameterNormalized(typeId, typePosition(type));
        on->setParameterNormalized(levelId, 1.0f);
        const auto a = playInBlocks(*off, notesThenSilence()), b = playInBlocks(*on, notesThenSilence());
        double energy = 1e-30, difference = 0.0;
        for (size_t i = 0; i < a.size(); ++i)
        {
            energy += double(a[i]) * a[i];
            difference += double(a[i] - b[i]) * (a[i] - b[i]);
        }
        return difference / energy;
    };
    for (int type = 0; type < 4; ++type)
    {
        for (const int index : twoSlotAmps)
            EXPECT_GT(changeBy(index, fx2Enable, fx2Type, fx2Level, type), 1e-3) << "amp " << index << ", FX2 type " << type;
        EXPECT_GT(changeBy(oneSlotAmp, fxEnable, fxType, fxLevel, type), 1e-3) << "one-slot type " << type;
    }
}

// Synced, the FX2 delay repeats at the division of the rig's tempo (an eighth by default): an impulse's
// first echo lands 250 ms on at 120 BPM and 500 ms on at 60 BPM, whatever the time knob says.
TEST_F(AcousticAmps, SyncedDelayFollowsTheRigTempo)
{
    for (const int index : twoSlotAmps)
        for (const float bpm : {120.0f, 60.0f})
        {
            auto model = amp(index);
            model->setParameterNormalized(fx1Enable, 0.0f);
            model->setParameterNormalized(fx2Enable, 1.0f);
            model->setParameterNormalized(fx2Type, typePosition(0));
            model->setParameterNormalized(fx2Time, 0.0f);
            model->setParameterNormalized(bpmSync, 1.0f);
            model->setTempo(bpm);
            std::vector<float> x(size_t(fs * 0.8f), 0.0f);
            x[0] = 0.5f;
            const auto y = playInBlocks(*model, x);
            const float echoAt = 30.0f / bpm; // an eighth note in seconds
            // The echo's energy sits within 10 ms after the note's time, well above the 20 ms the knob gives.
            EXPECT_GT(energyOf(y, echoAt - 0.002f, echoAt + 0.01f), 10.0 * energyOf(y, 0.015f, echoAt - 0.01f))
                << "amp " << index << " at " << bpm << " BPM";
        }
}
