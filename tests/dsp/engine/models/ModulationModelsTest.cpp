// What the chorus and the flangers do as models beyond the catalogue's contract.
#include "dsp/effects/modulation/FlangerKernel.h"
#include "dsp/effects/modulation/XFlangerKernel.h"
#include "dsp/engine/models/KernelModel.h"
#include "tests/dsp/engine/models/CatalogueModels.h"

#include <gtest/gtest.h>

using namespace CatalogueTest;

namespace
{
constexpr float fs = 48000.0f;

// The display position of choice `k` of a 0..12 note list.
float choice(int k)
{
    return float(k) / 12.0f;
}
} // namespace

// One LFO cycle per note value of the rig tempo, by the 13 choices of the ascending list.
TEST(ModulationModels, TheSyncedFlangerRunsOneCyclePerChosenNote)
{
    struct Case
    {
        int choice;
        float bpm;
        float hz;
    };
    const Case cases[] = {
        {5, 120.0f, 6.0f},         // the default "1/8T"
        {0, 120.0f, 16.0f},        // "1/32"
        {9, 90.0f, 1.0f},          // "1/4D": 1.5 beats
        {12, 120.0f, 2.0f / 3.0f}, // "1/2D": 3 beats
    };
    for (const Case& c : cases)
    {
        auto model = bringUp({Factory::effect, &Models::effectModelEntry(7)});
        model->setTempo(c.bpm);
        model->setParameterNormalized(4, choice(c.choice));
        model->applyQueuedParameters();
        const FlangerKernel& kernel = kernelOf<FlangerKernel>(*model);
        EXPECT_FLOAT_EQ(kernel.lfoIncrement * fs, 0.1f + 8.6f * 0.09f) << "sync off: the rate knob";
        model->setParameterNormalized(6, 1.0f);
        model->applyQueuedParameters();
        EXPECT_NEAR(kernel.lfoIncrement * fs, c.hz, 1e-4f * c.hz) << "choice " << c.choice << " at " << c.bpm;
    }
}

// The swell flanger is the bucket-brigade flanger at a fixed manual position and regeneration, synced
// by its own switch.
TEST(ModulationModels, TheSwellFlangerHoldsItsFixedControlsAndSyncs)
{
    auto model = bringUp({Factory::effect, &Models::effectModelEntry(55)});
    const XFlangerKernel& kernel = kernelOf<XFlangerKernel>(*model);
    EXPECT_FLOAT_EQ(kernel.manual, 0.33f);
    EXPECT_FLOAT_EQ(kernel.regeneration, 0.33f);
    EXPECT_FLOAT_EQ(kernel.width, 0.6f);
    EXPECT_FLOAT_EQ(kernel.lfo.rate, 0.2f);
    model->setParameterNormalized(3, 1.0f);
    model->applyQueuedParameters();
    EXPECT_NEAR(kernel.lfo.rate, 6.0f, 1e-4f) << "the default 1/8T at 120";
    auto xFlanger = bringUp({Factory::effect, &Models::effectModelEntry(41)});
    EXPECT_FLOAT_EQ(kernelOf<XFlangerKernel>(*xFlanger).regeneration, 0.32f);
}
