// The gliding delays and the circuit-filtered delay as models: the note their division choice and the
// rig tempo give, the free time with sync off, and the tone each passes its kernel.
#include "dsp/effects/delay/TyranReplicaKernel.h"
#include "dsp/effects/delay/VarroDelayKernel.h"
#include "dsp/engine/models/KernelModel.h"
#include "testing/CatalogueModels.h"

#include <gtest/gtest.h>

using namespace CatalogueTest;

namespace
{

struct Case
{
    int index;
    int divisionId, syncId;
    int choice; // of the ascending 0..12 note list; -1 keeps the default
    float bpm;
    float sync;
    int samples;
};

template <typename Kernel, typename Delay> void expectDelays(std::initializer_list<Case> cases, Delay delayOf)
{
    for (const Case& c : cases)
    {
        auto model = bringUp({Factory::effect, &Models::effectModelEntry(c.index)});
        model->setTempo(c.bpm);
        if (c.choice >= 0) model->setParameterNormalized(c.divisionId, float(c.choice) / 12.0f);
        model->setParameterNormalized(c.syncId, c.sync);
        model->applyQueuedParameters();
        EXPECT_EQ(delayOf(kernelOf<Kernel>(*model)), c.samples)
            << "model " << c.index << " choice " << c.choice << " at " << c.bpm << " sync " << c.sync;
    }
}
} // namespace

// Synced by default: "1/8" (32) and "1/4" (56) at 120 BPM; a longer note stops at 0.8 s; sync off
// gives the default 500 ms.
TEST(GlidingAndFilteredDelayModels, TheGlidingDelaysFollowTheChosenNote)
{
    expectDelays<VarroDelayKernel>({{32, 3, 5, -1, 120.0f, 1.0f, 12000},
                                    {32, 3, 5, 9, 90.0f, 1.0f, 38400}, // "1/4D" at 90: 1 s
                                    {32, 3, 5, 9, 120.0f, 1.0f, 36000},
                                    {32, 3, 5, -1, 120.0f, 0.0f, 24000},
                                    {56, 4, 5, -1, 120.0f, 1.0f, 24000},
                                    {56, 4, 5, 0, 120.0f, 1.0f, 3000},
                                    {56, 4, 5, 0, 120.0f, 0.0f, 24000}},
                                   [](const VarroDelayKernel& k) { return int(k.delayLine.target); });
}

// Free by default at 500 ms; synced, "1/16" at 120 BPM and "1/2D" at 60 BPM (3 s, cut at 1.092 s).
TEST(GlidingAndFilteredDelayModels, TheFilteredDelayFollowsTheChosenNoteWhenSynced)
{
    expectDelays<TyranReplicaKernel>({{64, 5, 4, -1, 120.0f, 0.0f, 24000},
                                      {64, 5, 4, 1, 120.0f, 1.0f, 6000},
                                      {64, 5, 4, 12, 60.0f, 1.0f, 52416},
                                      {64, 5, 4, 4, 100.0f, 1.0f, 14400}},
                                     [](const TyranReplicaKernel& k) { return int(k.delayLine.delay); });
}

// The gliding delay keeps its echo low-passed at 7 kHz; the second model sets the tone by its knob.
TEST(GlidingAndFilteredDelayModels, OnlyTheSecondGlidingDelaySetsItsTone)
{
    auto fixed = bringUp({Factory::effect, &Models::effectModelEntry(32)});
    EXPECT_EQ(kernelOf<VarroDelayKernel>(*fixed).toneHz, 7000.0f);
    auto coloured = bringUp({Factory::effect, &Models::effectModelEntry(56)});
    EXPECT_EQ(kernelOf<VarroDelayKernel>(*coloured).toneHz, 500.0f);
    coloured->setParameterNormalized(3, 1.0f);
    coloured->applyQueuedParameters();
    EXPECT_EQ(kernelOf<VarroDelayKernel>(*coloured).toneHz, 6000.0f);
}
