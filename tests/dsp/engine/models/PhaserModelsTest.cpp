// What the phaser models do beyond the catalogue's contract: tempo sync, the stereo restart, the meter,
// the intensity steps, the pedal and the named range.
#include "dsp/effects/modulation/CalderPhaserKernel.h"
#include "dsp/effects/modulation/FoxPhaserKernel.h"
#include "dsp/effects/modulation/PhaserKernel.h"
#include "dsp/effects/modulation/Phazer10Kernel.h"
#include "dsp/engine/models/KernelModel.h"
#include "testing/CatalogueModels.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace CatalogueTest;
using namespace EffectTest;

namespace
{
constexpr float fs = 48000.0f;
// Catalogue indices, as passed to effectModelEntry.
constexpr int phaser = 8, calderPhaser = 20, phazer10 = 62, foxPhaser = 77;

std::unique_ptr<Models::ModelBase> effect(int index)
{
    return bringUp({Factory::effect, &Models::effectModelEntry(index)});
}

// Sets a parameter at a display value and applies it.
void setDisplay(Models::ModelBase& model, int id, float display)
{
    model.setParameterNormalized(id, Models::fromDisplayValue(model.parameterDescriptor(id), display));
    // Applied at once because the tests read kernel fields without playing a block in between.
    model.applyQueuedParameters();
}
} // namespace

TEST(PhaserModels, ThePhazerFollowsTheSyncedNoteOnlyWithItsSyncOn)
{
    auto model = effect(phaser);
    // The increment is in cycles per sample, so multiplying by the sample rate gives Hz. The
    // kernel is looked up afresh on each call.
    const auto hz = [&] { return kernelOf<PhaserKernel>(*model).lfoIncrement * fs; };
    // The knob is squared: 3.2 of 10 gives 0.1 + 6.9 * 0.1024, about 0.807 Hz.
    EXPECT_NEAR(hz(), 0.1f + 6.9f * 0.32f * 0.32f, 1e-3f); // "Speed" 3.2
    setDisplay(*model, 3, 1.0f);
    // A sixteenth at 120 BPM lasts 0.125 s and its triplet two thirds of that, 0.0833 s, hence 12
    // Hz.
    EXPECT_NEAR(hz(), 12.0f, 1e-3f); // the default 1/16T at 120 BPM
    setDisplay(*model, 1, 7.0f);
    EXPECT_NEAR(hz(), 2.0f, 1e-3f); // 1/4
    model->setTempo(90.0f);
    // 90 beats a minute are 1.5 quarter notes a second. The new tempo reaches the kernel without
    // applying the queue or playing a block.
    EXPECT_NEAR(hz(), 1.5f, 1e-3f);
}

TEST(PhaserModels, ThePhazerRestartedForTwoOutputsPlaysBothChannels)
{
    auto model = effect(phaser);
    model->restartKernel(1, 2);
    // The sample rate is set and the state reset again after the restart, before anything is
    // played.
    model->setSampleRate(fs);
    model->reset();
    auto x = sine(400.0f, 0.5f, 256, fs);
    std::vector<float> left(256, 0.0f), right(256, 0.0f);
    // Both inputs are the same buffer, so a difference between the outputs comes from the model.
    // The outputs start at zero, so a channel left unwritten would fail its level check.
    model->process({x.data(), x.data()}, {left.data(), right.data()}, 256);
    EXPECT_GT(rms(left), 0.1);
    EXPECT_GT(rms(right), 0.1);
    EXPECT_NE(left, right); // the channels sweep apart
}

TEST(PhaserModels, TheCalderPhaserMeterIsItsLfo)
{
    auto model = effect(calderPhaser);
    EXPECT_EQ(model->runtimeValue(0), 0.0f);
    auto x = sine(400.0f, 0.5f, 2048, fs);
    std::vector<float> y(x.size());
    model->process({x.data(), x.data()}, {y.data(), y.data()}, 2048);
    // The meter read zero before the block, so it must have moved; otherwise the equality below
    // could pass with both values at zero.
    EXPECT_GT(model->runtimeValue(0), 0.0f);
    EXPECT_EQ(model->runtimeValue(0), kernelOf<CalderPhaserKernel>(*model).lfoValue);
}

TEST(PhaserModels, ThePhazer10IntensityStepsOneToFourReachTheKernelAsZeroToThree)
{
    auto model = effect(phazer10);
    EXPECT_EQ(kernelOf<Phazer10Kernel>(*model).intensityIndex, 1); // the default, 2
    // The order makes each step differ from the one before, starting from the default 2, so a
    // setting that fails to arrive is caught.
    for (const int display : {1, 4, 3, 2})
    {
        setDisplay(*model, 0, float(display));
        EXPECT_EQ(kernelOf<Phazer10Kernel>(*model).intensityIndex, display - 1);
        EXPECT_EQ(model->displayText(0), std::to_string(display));
    }
}

TEST(PhaserModels, TheFoxPhaserStartsEngagedOnItsPedalWithItsRangeNamed)
{
    auto model = effect(foxPhaser);
    EXPECT_FALSE(model->isBypassed());
    EXPECT_EQ(model->pedalParameterId(), 2);
    for (const auto& [value, text] : {std::pair{0.0f, "1"}, std::pair{3.0f, "4"}})
    {
        // This parameter takes its position as a plain index, not a 0 to 1 fraction: 3 shows as
        // "4".
        model->setParameterNormalized(5, value);
        EXPECT_EQ(model->displayText(5), text);
    }
    // "Mode" reaches the kernel truncated: just below 1 is still manual.
    model->setParameter(1, 0.99f);
    // Rounding would already give 1 here. setParameter acts directly, so the mode can be read
    // without applying the queue.
    EXPECT_EQ(kernelOf<FoxPhaserKernel>(*model).mode, 0);
    model->setParameter(1, 1.0f);
    EXPECT_EQ(kernelOf<FoxPhaserKernel>(*model).mode, 1);
}
