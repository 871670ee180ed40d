/*
 * Checks how a section's model is chosen, exchanged and kept. A section has a current and a
 * pending model: an immediate selection exchanges them inside the call, while a deferred one sets
 * a flag and leaves the exchange to the next processed block. The tests read both places and the
 * order of the delegate's reports, and the final one runs selections against a real audio thread.
 */
#include "RigTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace RigTest;

// The delegate's report comes with the swap, not with the call. The second run shows that the flag
// was used up: no further report follows.
TEST(DspBridgeSelection, DeferredSelectionSwapsAtTheNextBlockAndReportsOnce)
{
    Rig rig;
    rig.bridge->selectModelInSection(3, 0, false, false);
    EXPECT_EQ(rig.bridge->modelInSection(0), nullptr);
    EXPECT_TRUE(rig.bridge->isSwapFlagged(0));
    EXPECT_TRUE(rig.delegate.loaded.empty());
    rig.run();
    EXPECT_EQ(rig.bridge->modelIndexInSection(0), 3);
    EXPECT_EQ(rig.delegate.loaded, std::vector<int>{0});
    rig.run();
    EXPECT_EQ(rig.delegate.loaded, std::vector<int>{0});
}

TEST(DspBridgeSelection, SecondDeferredSelectionReleasesTheFirstBeforeAnyBlock)
{
    Rig rig;
    // Read after the rig is built, so the rig's own models don't count. Two selections then raise
    // it by one, since the second frees the model still waiting.
    const int before = liveModels;
    rig.bridge->selectModelInSection(3, 0, false, false);
    rig.bridge->selectModelInSection(5, 0, false, false);
    EXPECT_EQ(liveModels, before + 1);
    EXPECT_TRUE(rig.bridge->isSwapFlagged(0));
    rig.run();
    EXPECT_EQ(rig.bridge->modelIndexInSection(0), 5);
}

TEST(DspBridgeSelection, ImmediateSelectionSwapsAtOnceAndKeepsTheOldModelPending)
{
    Rig rig;
    rig.bridge->selectModelInSection(3, 6, false, true);
    Models::ModelBase* first = rig.bridge->modelInSection(6);
    rig.bridge->selectModelInSection(4, 6, false, true);
    EXPECT_EQ(rig.bridge->modelIndexInSection(6), 4);
    EXPECT_EQ(rig.bridge->pendingModelInSection(6), first);
    // A set flag would make the next block swap the old model back in.
    EXPECT_FALSE(rig.bridge->isSwapFlagged(6));
    EXPECT_EQ(rig.delegate.loaded, (std::vector<int>{6, 6}));
}

// Retained settings belong to the model index, not the section: 0.9 set on model 3 in section 0
// comes back when model 3 is chosen in section 7. Without retaining, it starts at its default 0.5.
TEST(DspBridgeSelection, RetainedSettingsFollowAModelAcrossEffectSections)
{
    for (const bool retain : {true, false})
    {
        Rig rig;
        rig.bridge->setRetainSettings(retain);
        rig.bridge->selectModelInSection(3, 0, false, true);
        rig.bridge->setParameter({Section(0), ParamId(FakeModel::levelId)}, 0.9f);
        rig.bridge->selectModelInSection(5, 0, false, true);
        rig.bridge->selectModelInSection(3, 7, false, true);
        EXPECT_FLOAT_EQ(rig.bridge->section(Section(7)).value(ParamId(FakeModel::levelId)),
                        retain ? 0.9f : 0.5f)
            << retain;
    }
}

TEST(DspBridgeSelection, KeepBypassCarriesTheCurrentBypassState)
{
    Rig rig;
    // An empty section reads as bypassed, but that state is not carried into the first model.
    rig.bridge->selectModelInSection(3, 1, true, true);
    EXPECT_FALSE(rig.bridge->section(Section(1)).isBypassed()); // no current model: not bypassed
    rig.bridge->setBypass(Section(1), true);
    rig.bridge->selectModelInSection(5, 1, true, true);
    EXPECT_TRUE(rig.bridge->section(Section(1)).isBypassed());
    rig.bridge->selectModelInSection(6, 1, false, true);
    EXPECT_FALSE(rig.bridge->section(Section(1)).isBypassed());
}

TEST(DspBridgeSelection, CabinetMatchingSetsTheAmpsDefaultCabinetAndReportsItFirst)
{
    Rig rig;
    // Until this is called the cabinet section is empty and answers -1.
    rig.bridge->setupCabModel();
    rig.bridge->selectAmpModel(7, false, true, true);
    EXPECT_EQ(rig.bridge->modelIndexInSection(RigSection::cab), 7);
    EXPECT_EQ(rig.delegate.loaded, (std::vector<int>{RigSection::cab, RigSection::amp}));
}

TEST(DspBridgeSelection, SwapSectionsExchangesCurrentModelsAndLeavesPendingOnes)
{
    Rig rig;
    rig.bridge->selectModelInSection(3, 0, false, true);
    rig.bridge->selectModelInSection(4, 0, false, true);
    rig.bridge->selectModelInSection(5, 3, false, true);
    Models::ModelBase* pending0 = rig.bridge->pendingModelInSection(0);
    // Section 0 holds 4 with 3 pending, section 3 holds 5 with nothing pending. Just 4 and 5
    // change places.
    rig.bridge->swapSections(0, 3);
    EXPECT_EQ(rig.bridge->modelIndexInSection(0), 5);
    EXPECT_EQ(rig.bridge->modelIndexInSection(3), 4);
    EXPECT_EQ(rig.bridge->pendingModelInSection(0), pending0);
    EXPECT_EQ(rig.bridge->pendingModelInSection(3), nullptr);
}

// Index 77 empties section 2, but -1 and 74 leave amplifier 1 where it was.
TEST(DspBridgeSelection, UnknownIndicesEmptyAnEffectSectionButKeepTheAmplifier)
{
    Rig rig;
    rig.bridge->selectModelInSection(3, 2, false, true);
    rig.bridge->selectModelInSection(77, 2, false, true);
    EXPECT_EQ(rig.bridge->modelInSection(2), nullptr);
    rig.bridge->selectAmpModel(1, false, false, true);
    rig.bridge->selectAmpModel(-1, false, false, true);
    rig.bridge->selectAmpModel(74, false, false, true);
    EXPECT_EQ(rig.bridge->modelIndexInSection(RigSection::amp), 1);
    rig.bridge->selectModelInSection(3, RigSection::amp, false, true); // not an effect section
    EXPECT_EQ(rig.bridge->modelIndexInSection(RigSection::amp), 1);
}

TEST(DspBridgeSelection, TempoAndRouteChangesReachEveryModel)
{
    Rig rig;
    rig.bridge->selectModelInSection(3, 0, false, true);
    auto* model = fake(rig.bridge->modelInSection(0));
    // Loading may already have raised these counts, so the checks use the difference. The NaN
    // tempo adds nothing and leaves 95 in force.
    const int tempoChanges = model->tempoChanges, resets = model->resets;
    rig.bridge->setTempo(95.0f);
    rig.bridge->setTempo(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(model->tempoChanges, tempoChanges + 1);
    EXPECT_FLOAT_EQ(model->currentTempo(), 95.0f);
    rig.bridge->routeChanged(*rig.audio);
    EXPECT_EQ(model->resets, resets + 1);
}

// Selections on the main thread while the audio thread runs blocks: no model is
// freed or replaced while the audio thread may still swap it in (the sanitizers
// catch a use after free), and the last selection wins.
TEST(DspBridgeSelection, SelectionsRacingTheAudioThreadNeverLoseOrFreeALiveModel)
{
    Rig rig(32);
    rig.bridge->setDelegate(nullptr); // the recording delegate is not thread-safe
    std::atomic<bool> stop{false};
    std::thread audioThread(
        [&]
        {
            std::vector<float> in(32, 0.1f), left(32), right(32);
            float* inputs[1] = {in.data()};
            float* outputs[2] = {left.data(), right.data()};
            while (!stop.load())
                rig.bridge->process(inputs, outputs, 1, 2, 32, nullptr);
        });
    for (int i = 0; i < 2000; ++i)
    {
        // Cycles models 1 to 7 through sections 0 to 2, with one selection in five immediate: i =
        // 8 defers model 2 in section 2.
        rig.bridge->selectModelInSection(1 + i % 7, i % 3, false, i % 5 == 0);
        if (i % 50 == 0) rig.bridge->swapSections(0, 2);
    }
    rig.bridge->selectModelInSection(9, 1, false, false);
    // The audio thread must still be running here, because its next block is what clears the flag;
    // stopping it first could leave this loop waiting forever.
    while (rig.bridge->isSwapFlagged(1))
        std::this_thread::yield();
    stop = true;
    audioThread.join();
    EXPECT_EQ(rig.bridge->modelIndexInSection(1), 9);
}
