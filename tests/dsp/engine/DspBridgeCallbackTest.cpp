/*
 * Drives the engine's audio callback block by block with fake models of known gain and compares
 * the output sample for sample. Input passes through the occupied sections in turn, alternating
 * between the engine's chain buffer and output 0, and ends up on both outputs. Model changes are
 * either applied at once or flagged for the next block, and a block that finds the engine lock
 * taken gives silence instead of waiting. Other tests cover non-finite samples, mutes, meters, the
 * multitrack source, input routes and pitch slots. Most tests must end the startup mute first,
 * since it zeroes the output.
 */
#include "RealTimeGuard.h"
#include "RigTestSupport.h"

#include "dsp/engine/io/OfflineAudioIO.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>
#include <thread>

using namespace RigTest;

namespace
{
constexpr int block = 64;

// Hands back a raw pointer for inspection while the set owns the engine. Moving the unique_ptr
// does not move the object, so the pointer stays good after the set goes into a rig, for as long
// as the engine lives there.
RigParts::Set partsWithPitchEngine(RecordingPitchEngine*& engine)
{
    RigParts::Set parts;
    auto pitch = std::make_unique<RecordingPitchEngine>();
    engine = pitch.get();
    parts.pitchEngine = std::move(pitch);
    return parts;
}

// Calls are nested in chain order, one per model, rather than using one combined gain: each
// product is rounded to float, and the results are compared exactly.
std::vector<float> scaled(const std::vector<float>& v, float gain)
{
    std::vector<float> out(v);
    for (float& x : out)
        x *= gain;
    return out;
}
} // namespace

TEST(DspBridgeCallback, EmptyOrBypassedRigPassesTheInputToBothOutputs)
{
    Rig rig(block);
    rig.bridge->applyDefaultModels(DspBridge::defaultModels(), true);
    rig.bridge->selectModelInSection(3, 1, false, true);
    rig.bridge->setBypass(Section(1), true);
    rig.bridge->setBypass(Section::amp, true);
    // Without this the startup mute would zero the block and the comparison with the input would
    // fail.
    rig.skipStartupMute();
    rig.run();
    EXPECT_EQ(rig.output[0], rig.input);
    EXPECT_EQ(rig.output[1], rig.input);
}

TEST(DspBridgeCallback, OneModelReadsTheChainBufferAndWritesOutputZero)
{
    Rig rig(block);
    rig.bridge->selectModelInSection(1, 0, false, true); // scales by 3
    rig.skipStartupMute();
    rig.run();
    auto* model = fake(rig.bridge->modelInSection(0));
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->lastOut, rig.output[0].data());
    // rig.work is the caller's input buffer. The model must read the engine's own copy instead.
    EXPECT_NE(model->lastIn, rig.work.data());
    EXPECT_EQ(rig.output[0], scaled(rig.input, 3.0f));
    EXPECT_EQ(rig.output[1], rig.output[0]);
}

TEST(DspBridgeCallback, SecondModelReadsOutputZeroAndWritesTheChainBufferCopiedBack)
{
    Rig rig(block);
    rig.bridge->selectModelInSection(1, 0, false, true); // x3
    rig.bridge->selectModelInSection(2, 6, false, true); // x4
    rig.skipStartupMute();
    rig.run();
    auto* first = fake(rig.bridge->modelInSection(0));
    auto* second = fake(rig.bridge->modelInSection(6));
    EXPECT_EQ(second->lastIn, rig.output[0].data());
    // With two models the buffers swap roles, so the final result lies in the chain buffer and has
    // to be copied to output 0. A sample of 0.1 becomes 0.3 in output 0, then 1.2 in the chain
    // buffer, then 1.2 in both outputs.
    EXPECT_EQ(second->lastOut, first->lastIn); // the chain buffer
    EXPECT_EQ(rig.output[0], scaled(scaled(rig.input, 3.0f), 4.0f));
    EXPECT_EQ(rig.output[1], rig.output[0]);
}

TEST(DspBridgeCallback, HeldLockGivesSilenceWhileFlaggedSwapsStillApply)
{
    Rig rig(block);
    rig.bridge->selectAmpModel(1, false, false, true);
    rig.skipStartupMute();

    // The amplifier's oversampling switch runs under the engine lock; it holds
    // the lock until the test lets it go.
    std::atomic<bool> holding{false}, release{false};
    // The hook spins inside the switch, which keeps the lock held for as long as the test needs.
    fake(rig.bridge->modelInSection(RigSection::amp))->onOversampling = [&]
    {
        holding = true;
        while (!release)
            std::this_thread::yield();
    };
    std::thread changer([&] { rig.bridge->setOversampling(false, true); });
    // Waits until the hook is running; otherwise the block below might come before the lock is
    // taken and would not be silent.
    while (!holding)
        std::this_thread::yield();

    // Neither this call nor the block may wait for the engine lock: release is set only after
    // both, so waiting would hang the test.
    rig.bridge->selectModelInSection(1, 2, false, false);
    rig.run();
    release = true;
    changer.join();

    EXPECT_TRUE(std::all_of(rig.output[0].begin(), rig.output[0].end(), [](float v) { return v == 0.0f; }));
    EXPECT_TRUE(std::all_of(rig.output[1].begin(), rig.output[1].end(), [](float v) { return v == 0.0f; }));
    // The block was silent, yet it took the swap: the flag is cleared, the model is in place and
    // the delegate has been told.
    EXPECT_FALSE(rig.bridge->isSwapFlagged(2));
    EXPECT_EQ(rig.bridge->modelIndexInSection(2), 1);
    EXPECT_EQ(rig.delegate.loaded.back(), 2);

    rig.run(); // the lock is free again
    // The stomp's gain of 3 comes before the amplifier's 10.
    EXPECT_EQ(rig.output[0], scaled(scaled(rig.input, 3.0f), 10.0f));
}

TEST(DspBridgeCallback, RateAndBlockSizeReachLiveModelsUnderTheEngineLock)
{
    // A block run while a live model takes the change must find the lock held: silence.
    for (const bool rateChange : {true, false})
    {
        SCOPED_TRACE(rateChange ? "sample rate" : "block size");
        Rig rig(block);
        rig.bridge->selectModelInSection(1, 0, false, true);
        rig.skipStartupMute();
        FakeModel* model = fake(rig.bridge->modelInSection(0));
        int changes = 0;
        bool silentDuringChange = false;
        (rateChange ? model->onSampleRate : model->onMaxBlockSize) = [&]
        {
            ++changes;
            // The block runs on the very thread that holds the lock, from inside the model's hook.
            // The callback must give up at once, because waiting here would never end.
            silentDuringChange = rig.outputsAreSilentAfterRun();
        };
        if (rateChange)
            rig.bridge->setSampleRate(48000.0f);
        else
            rig.bridge->setMaxBlockSize(block);
        EXPECT_EQ(changes, 1);
        EXPECT_TRUE(silentDuringChange);
        // Once the change is done the lock is free, and the next block sounds normally.
        rig.run();
        EXPECT_EQ(rig.output[0], scaled(rig.input, 3.0f));
    }
}

TEST(DspBridgeCallback, AModelWaitingForItsSwapTakesRateBlockSizeAndTempoChangesToo)
{
    Rig rig(block);
    rig.bridge->selectModelInSection(1, 0, false, false); // flagged: swapped in at the next block
    FakeModel* waiting = fake(rig.bridge->pendingModelInSection(0));
    ASSERT_NE(waiting, nullptr);
    int rates = 0, blocks = 0;
    waiting->onSampleRate = [&] { ++rates; };
    waiting->onMaxBlockSize = [&] { ++blocks; };
    // The count is taken now because setting the model up may already have given it a tempo; only
    // the increase is checked.
    const int tempoChanges = waiting->tempoChanges;
    rig.bridge->setSampleRate(96000.0f);
    rig.bridge->setMaxBlockSize(block);
    rig.bridge->setTempo(90.0f);
    EXPECT_EQ(rates, 1);
    EXPECT_EQ(blocks, 1);
    EXPECT_EQ(waiting->tempoChanges, tempoChanges + 1);
    EXPECT_FLOAT_EQ(waiting->currentTempo(), 90.0f);
    rig.run();
    // The same object is swapped in, so the settings it took while waiting are the ones it plays
    // with.
    EXPECT_EQ(rig.bridge->modelInSection(0), waiting);
}

TEST(DspBridgeCallback, NonFiniteInputSamplesBecomeZerosBeforeAnySectionAndAreCounted)
{
    const float inf = std::numeric_limits<float>::infinity();
    for (const bool empty : {true, false})
    {
        SCOPED_TRACE(empty ? "empty rig" : "one model");
        Rig rig(block);
        if (!empty) rig.bridge->selectModelInSection(1, 0, false, true); // x3
        rig.skipStartupMute();
        const std::vector<float> clean = rig.input;
        auto expected = clean;
        // The first sample, one inside and the last of the 64-frame block. Only these become zero;
        // their neighbours must pass unchanged.
        for (const int at : {0, 7, 63})
            expected[size_t(at)] = 0.0f;
        rig.input[0] = std::numeric_limits<float>::quiet_NaN();
        rig.input[7] = inf;
        rig.input[63] = -inf;
        const float gain = empty ? 1.0f : 3.0f;
        rig.run();
        EXPECT_EQ(rig.output[0], scaled(expected, gain));
        EXPECT_EQ(rig.output[1], rig.output[0]);
        rig.input = clean;
        rig.run();
        EXPECT_EQ(rig.output[0], scaled(clean, gain)); // nothing latched
        // The count runs across blocks: three bad samples in the first, none added by the second.
        EXPECT_EQ(rig.bridge->replacedInputSamples(), 3u);
        // The samples were replaced before the model saw them, so no section had to be reset.
        EXPECT_EQ(rig.bridge->sectionRecoveries(), 0u);
    }
}

TEST(DspBridgeCallback, ASectionWhoseOutputTurnsNonFiniteIsSilencedResetAndRecovers)
{
    Rig rig(block);
    rig.bridge->selectModelInSection(1, 0, false, true); // x3
    rig.bridge->selectModelInSection(2, 6, false, true); // x4
    rig.skipStartupMute();
    FakeModel* first = fake(rig.bridge->modelInSection(0));
    FakeModel* second = fake(rig.bridge->modelInSection(6));
    // Setting up may already have reset the models, so the checks compare with these counts rather
    // than with zero.
    const int firstResets = first->resets;
    const int secondResets = second->resets;
    first->latched = true; // its state went non-finite
    rig.run();
    EXPECT_EQ(rig.output[0], std::vector<float>(block, 0.0f));
    EXPECT_EQ(rig.output[1], std::vector<float>(block, 0.0f));
    EXPECT_EQ(first->resets, firstResets + 1);
    // Only the section that produced the bad output is reset. The one after it is fed silence and
    // keeps its state.
    EXPECT_EQ(second->resets, secondResets);
    EXPECT_FALSE(second->latched); // the NaN never reached the next section
    EXPECT_EQ(rig.bridge->sectionRecoveries(), 1u);
    rig.run();
    // One block is lost and the next is back at full gain, 3 then 4, with the recovery count still
    // at 1.
    EXPECT_EQ(rig.output[0], scaled(scaled(rig.input, 3.0f), 4.0f));
    EXPECT_EQ(rig.bridge->sectionRecoveries(), 1u);
    EXPECT_EQ(rig.bridge->replacedInputSamples(), 0u);
}

TEST(DspBridgeCallback, StartupMuteEndsAfterTheBlockThatReachesZero)
{
    Rig rig(256);
    // Rounds up to whole blocks: 1000 frames of mute, for example, would give (1000 + 255) / 256 =
    // 4 silent blocks, or 1024 frames. The block in which the count runs out is muted to its end.
    const int silentBlocks = (DspBridge::startupMuteFrames + 255) / 256; // the last one reaches zero or below
    for (int b = 0; b < silentBlocks; ++b)
    {
        rig.run();
        ASSERT_TRUE(
            std::all_of(rig.output[0].begin(), rig.output[0].end(), [](float v) { return v == 0.0f; }))
            << "block " << b;
    }
    // The next block passes untouched from its first sample, without a fade.
    rig.run();
    EXPECT_EQ(rig.output[0], rig.input);
}

TEST(DspBridgeCallback, OutputMetersApplyTheOutputLevelAndSeeTheSignalDuringTheStartupMute)
{
    Rig rig(block);
    rig.bridge->setOutputLevel(1.0f); // +20 dB
    rig.run();
    EXPECT_TRUE(std::all_of(rig.output[0].begin(), rig.output[0].end(), [](float v) { return v == 0.0f; }));
    // +20 dB is a factor of 10. The meters show the levelled signal although the outputs are zero,
    // so they must be fed before the mute is applied.
    EXPECT_FLOAT_EQ(rig.bridge->outputMeterLevelLeft(), 10.0f * rig.input.back());
    EXPECT_FLOAT_EQ(rig.bridge->outputMeterLevelRight(), 10.0f * rig.input.back());
    rig.bridge->endStartupMute();
    rig.bridge->setOutputLevel(0.5f); // 0 dB
    rig.run();
    EXPECT_EQ(rig.output[0], rig.input);
}

TEST(DspBridgeCallback, MutedOutputAndOversizedBlocksAreSilent)
{
    Rig rig(block);
    rig.skipStartupMute();
    rig.bridge->setOutputMuted(true);
    rig.run();
    EXPECT_TRUE(std::all_of(rig.output[0].begin(), rig.output[0].end(), [](float v) { return v == 0.0f; }));
    rig.bridge->setOutputMuted(false);

    // More frames than the engine's buffers hold: silence, not an overrun.
    std::vector<float> in(block * 2, 0.5f), left(block * 2, 1.0f), right(block * 2, 1.0f);
    float* inputs[1] = {in.data()};
    float* outputs[2] = {left.data(), right.data()};
    // 128 frames go to a rig made for 64. The outputs were filled with 1, so returning without
    // writing them would fail the checks.
    rig.bridge->process(inputs, outputs, 1, 2, block * 2, nullptr);
    EXPECT_TRUE(std::all_of(left.begin(), left.end(), [](float v) { return v == 0.0f; }));
    EXPECT_TRUE(std::all_of(right.begin(), right.end(), [](float v) { return v == 0.0f; }));
}

TEST(DspBridgeCallback, AllocatesNothingAndLocksNoMutexWhileSwappingAndProcessing)
{
    Rig rig(block);
    rig.bridge->applyDefaultModels(DspBridge::defaultModels(), true);
    rig.bridge->selectAmpModel(3, false, true, true);
    rig.bridge->selectModelInSection(5, 0, false, true);
    rig.skipStartupMute();
    // Work is left pending for the guarded blocks: a flagged swap, a parameter, a bypass and a
    // preset. The models are built here, outside the guard, because that allocates.
    rig.bridge->selectModelInSection(7, 1, false, false);
    rig.bridge->setParameter({Section(0), ParamId(FakeModel::levelId)}, 0.25f);
    rig.bridge->setBypass(Section(6), false);
    rig.bridge->applyPreset(PresetImage{}, true);

    float* inputs[1] = {rig.work.data()};
    float* outputs[2] = {rig.output[0].data(), rig.output[1].data()};
    {
        // The guard's scope holds only the process calls and the two checks, so the setup is not
        // counted.
        RealTimeGuard guard;
        for (int b = 0; b < 4; ++b)
            rig.bridge->process(inputs, outputs, 1, 2, block, nullptr);
        EXPECT_EQ(guard.allocations(), 0);
        EXPECT_EQ(guard.mutexLocks(), 0);
    }
    // Shows that the guarded blocks really did the swap and applied the preset; otherwise the zero
    // counts would prove little. The empty preset leaves the model in section 1 alone.
    EXPECT_EQ(rig.bridge->modelIndexInSection(1), 7);
    EXPECT_EQ(rig.delegate.presets, 1);
}

namespace
{
// A multitrack engine that writes a constant into both outputs.
struct FakeDawSource final : DspBridgeDawSource
{
    bool isAvailable() override { return available; }
    // Ignores the input and writes a constant, so a test can tell its output from the rig's own
    // signal. It records the channel counts it was given.
    void render(float* const*, int inputCount, float* const* outputs, int outputCount, int frames) override
    {
        ++renders;
        channels = {inputCount, outputCount};
        std::fill_n(outputs[0], frames, 0.5f);
        std::fill_n(outputs[1], frames, 0.5f);
    }
    bool isPlaying() override { return false; }
    void setTempo(float bpm) override { tempo = bpm; }
    bool isLive() override { return live; }
    int64_t position() override { return 0; }
    int64_t preRollElapsed() override { return 0; }
    int64_t currentBeat() override { return 0; }

    bool available = true;
    bool live = true;
    int renders = 0;
    std::pair<int, int> channels;
    float tempo = 0.0f;
};
} // namespace

TEST(DspBridgeCallback, StudioPathRendersThroughTheMultitrackEngine)
{
    Rig rig(block);
    rig.skipStartupMute();
    FakeDawSource daw;
    rig.bridge->setDawSource(&daw);
    rig.run();
    EXPECT_EQ(daw.renders, 1);
    EXPECT_EQ(daw.channels, std::make_pair(1, 2)) << "the engine is told how many channels it was given";
    EXPECT_EQ(rig.output[1], std::vector<float>(block, 0.5f));

    daw.live = false; // a freeze renders offline: the outputs pass as they are
    // 0.25 differs from the source's 0.5, so finding it afterwards shows that the block neither
    // rendered nor cleared the outputs.
    std::fill(rig.output[0].begin(), rig.output[0].end(), 0.25f);
    rig.run();
    EXPECT_EQ(daw.renders, 1);
    EXPECT_EQ(rig.output[0], std::vector<float>(block, 0.25f));

    daw.available = false; // no project: silence
    rig.run();
    EXPECT_EQ(rig.output[0], std::vector<float>(block, 0.0f));
    // The caller's input buffer is cleared as well as the outputs.
    EXPECT_EQ(rig.work, std::vector<float>(block, 0.0f));

    // The tempo is passed on even while the source reports itself unavailable.
    rig.bridge->setTempo(140.0f);
    EXPECT_FLOAT_EQ(daw.tempo, 140.0f);
}

TEST(DspBridgeCallback, RealTimeGuardSeesAllocationsAndMutexLocks)
{
    std::mutex mutex;
    RealTimeGuard guard;
    // One new and one lock make one count each; delete and unlock add nothing. This shows that the
    // guard does see such calls, without which the zeros in the allocation test would mean
    // nothing.
    auto* p = new int(3);
    mutex.lock();
    mutex.unlock();
    delete p;
    EXPECT_EQ(guard.allocations(), 1);
    EXPECT_EQ(guard.mutexLocks(), 1);
}

TEST(DspBridgeCallback, UsbInputRouteSetsUnityInputGainUntilTheRouteChanges)
{
    Rig rig(block);
    rig.bridge->setInputLevel(0.25f); // -10 dB
    EXPECT_FLOAT_EQ(rig.audio->inputGainDb(0), -10.0f);
    rig.audio->setRoute("USBAudio", "USBAudio");
    rig.bridge->routeChanged(*rig.audio);
    // The USB route overrides the gain but not the stored level: no setInputLevel() call follows,
    // yet -10 dB returns with the next route.
    EXPECT_FLOAT_EQ(rig.audio->inputGainDb(0), 0.0f);
    rig.audio->setRoute("MicrophoneWired", "Headphones");
    rig.bridge->routeChanged(*rig.audio);
    EXPECT_FLOAT_EQ(rig.audio->inputGainDb(0), -10.0f);
    // Each route change gives the same three reports, with the route itself last.
    EXPECT_EQ(rig.delegate.events,
              (std::vector<std::string>{"monitor", "noFeedback", "route", "monitor", "noFeedback", "route"}));
}

TEST(DspBridgeCallback, PitchEngineKeepsItsBlockOfOneHundredTwentyEightFrames)
{
    RecordingPitchEngine* pitchEngine = nullptr;
    Rig rig(block, partsWithPitchEngine(pitchEngine));
    rig.bridge->setMaxBlockSize(512);
    EXPECT_EQ(rig.bridge->maxBlockSize(), 512);
    // The bridge takes the new size of 512, but the pitch engine is not resized with it.
    EXPECT_EQ(pitchEngine->blockSize, 128);
}

TEST(DspBridgeCallback, PitchModelsTakeSlotsInStompOrderAndOthersClearTheirSlot)
{
    RecordingPitchEngine* pitchEngine = nullptr;
    Rig rig(block, partsWithPitchEngine(pitchEngine));
    rig.bridge->selectModelInSection(1, 0, false, true);
    rig.bridge->selectModelInSection(30, 1, false, true);
    rig.bridge->selectModelInSection(2, 2, false, true);
    // Only flagged, so this model joins during the block, and the slots have to be dealt out
    // there.
    rig.bridge->selectModelInSection(30, 3, false, false);
    // Drops the calls made during setup, leaving only those of the block to compare.
    pitchEngine->slots.clear();
    rig.run();
    // Sections 0 and 2 hold other models and use up no slot, so the two pitch models in sections 1
    // and 3 get slots 0 and 1 rather than their section numbers.
    EXPECT_EQ(fake(rig.bridge->modelInSection(1))->pitchSlot, 0);
    EXPECT_EQ(fake(rig.bridge->modelInSection(3))->pitchSlot, 1);
    EXPECT_EQ(pitchEngine->slots, (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}}));
}
