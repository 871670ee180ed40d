#include "RigTestSupport.h"

#include "dsp/engine/RigOwnParts.h"
#include "dsp/blocks/convolution/ResourcePack.h"
#include "dsp/engine/io/OfflineAudioIO.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <dlfcn.h>
#include <limits>
#include <mutex>
#include <new>
#include <pthread.h>
#include <thread>

// Real-time guard of this test executable: while armed, it counts every
// allocation and every mutex lock, and the test that armed it expects none.
namespace
{
std::atomic<bool> guardArmed{false};
std::atomic<int> allocationsWhileArmed{0};
std::atomic<int> mutexLocksWhileArmed{0};

void* countedAllocation(std::size_t size)
{
    if (guardArmed.load(std::memory_order_relaxed))
        allocationsWhileArmed.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

struct RealTimeGuard
{
    RealTimeGuard()
    {
        allocationsWhileArmed.store(0);
        mutexLocksWhileArmed.store(0);
        guardArmed.store(true);
    }
    ~RealTimeGuard() { guardArmed.store(false); }
    int allocations() const { return allocationsWhileArmed.load(); }
    int mutexLocks() const { return mutexLocksWhileArmed.load(); }
};
} // namespace

// Every blocking mutex lock of the process passes through here on its way to
// the next definition (the sanitizer's or the C library's). That one is looked
// up once, before main; a lock taken by the look-up itself is let through.
namespace
{
using MutexLock = int (*)(pthread_mutex_t*);
std::atomic<MutexLock> nextMutexLock{nullptr};
std::atomic<bool> resolvingMutexLock{false};

MutexLock resolveMutexLock()
{
    if (MutexLock next = nextMutexLock.load()) return next;
    if (resolvingMutexLock.exchange(true)) return nullptr;
    auto next = reinterpret_cast<MutexLock>(dlsym(RTLD_NEXT, "pthread_mutex_lock"));
    nextMutexLock.store(next);
    return next;
}

[[maybe_unused]] const MutexLock resolvedBeforeMain = resolveMutexLock();
} // namespace

extern "C" int pthread_mutex_lock(pthread_mutex_t* mutex) noexcept
{
    if (guardArmed.load(std::memory_order_relaxed))
        mutexLocksWhileArmed.fetch_add(1, std::memory_order_relaxed);
    const MutexLock next = resolveMutexLock();
    return next ? next(mutex) : 0;
}

void* operator new(std::size_t size)
{
    return countedAllocation(size);
}
void* operator new[](std::size_t size)
{
    return countedAllocation(size);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

using namespace RigTest;

namespace
{
constexpr int block = 64;

RigParts::Set partsWithPitchEngine(RecordingPitchEngine*& engine)
{
    RigParts::Set parts;
    auto pitch = std::make_unique<RecordingPitchEngine>();
    engine = pitch.get();
    parts.pitchEngine = std::move(pitch);
    return parts;
}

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
    rig.bridge->setBypassInSection(1, 1);
    rig.bridge->setBypassInSection(RigSection::amp, 1);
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
    fake(rig.bridge->modelInSection(RigSection::amp))->onOversampling = [&]
    {
        holding = true;
        while (!release)
            std::this_thread::yield();
    };
    std::thread changer([&] { rig.bridge->setOversampling(false, true); });
    while (!holding)
        std::this_thread::yield();

    rig.bridge->selectModelInSection(1, 2, false, false);
    rig.run();
    release = true;
    changer.join();

    EXPECT_TRUE(std::all_of(rig.output[0].begin(), rig.output[0].end(), [](float v) { return v == 0.0f; }));
    EXPECT_TRUE(std::all_of(rig.output[1].begin(), rig.output[1].end(), [](float v) { return v == 0.0f; }));
    EXPECT_FALSE(rig.bridge->isSwapFlagged(2));
    EXPECT_EQ(rig.bridge->modelIndexInSection(2), 1);
    EXPECT_EQ(rig.delegate.loaded.back(), 2);

    rig.run(); // the lock is free again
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
            silentDuringChange = rig.outputsAreSilentAfterRun();
        };
        if (rateChange)
            rig.bridge->setSampleRate(48000.0f);
        else
            rig.bridge->setMaxBlockSize(block);
        EXPECT_EQ(changes, 1);
        EXPECT_TRUE(silentDuringChange);
        rig.run();
        EXPECT_EQ(rig.output[0], scaled(rig.input, 3.0f));
    }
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
        EXPECT_EQ(rig.bridge->replacedInputSamples(), 3u);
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
    const int firstResets = first->resets;
    const int secondResets = second->resets;
    first->latched = true; // its state went non-finite
    rig.run();
    EXPECT_EQ(rig.output[0], std::vector<float>(block, 0.0f));
    EXPECT_EQ(rig.output[1], std::vector<float>(block, 0.0f));
    EXPECT_EQ(first->resets, firstResets + 1);
    EXPECT_EQ(second->resets, secondResets);
    EXPECT_FALSE(second->latched); // the NaN never reached the next section
    EXPECT_EQ(rig.bridge->sectionRecoveries(), 1u);
    rig.run();
    EXPECT_EQ(rig.output[0], scaled(scaled(rig.input, 3.0f), 4.0f));
    EXPECT_EQ(rig.bridge->sectionRecoveries(), 1u);
    EXPECT_EQ(rig.bridge->replacedInputSamples(), 0u);
}

TEST(DspBridgeCallback, StartupMuteEndsAfterTheBlockThatReachesZero)
{
    Rig rig(256);
    const int silentBlocks = (DspBridge::startupMuteFrames + 255) / 256; // the last one reaches zero or below
    for (int b = 0; b < silentBlocks; ++b)
    {
        rig.run();
        ASSERT_TRUE(
            std::all_of(rig.output[0].begin(), rig.output[0].end(), [](float v) { return v == 0.0f; }))
            << "block " << b;
    }
    rig.run();
    EXPECT_EQ(rig.output[0], rig.input);
}

TEST(DspBridgeCallback, OutputMetersApplyTheOutputLevelAndSeeTheSignalDuringTheStartupMute)
{
    Rig rig(block);
    rig.bridge->setOutputLevel(1.0f); // +20 dB
    rig.run();
    EXPECT_TRUE(std::all_of(rig.output[0].begin(), rig.output[0].end(), [](float v) { return v == 0.0f; }));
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
    rig.bridge->selectModelInSection(7, 1, false, false);
    rig.bridge->setModelParameter(0, FakeModel::levelId, 0.25f);
    rig.bridge->setBypassInSection(6, 0);
    rig.bridge->applyPreset(PresetImage{}, true);

    float* inputs[1] = {rig.work.data()};
    float* outputs[2] = {rig.output[0].data(), rig.output[1].data()};
    {
        RealTimeGuard guard;
        for (int b = 0; b < 4; ++b)
            rig.bridge->process(inputs, outputs, 1, 2, block, nullptr);
        EXPECT_EQ(guard.allocations(), 0);
        EXPECT_EQ(guard.mutexLocks(), 0);
    }
    EXPECT_EQ(rig.bridge->modelIndexInSection(1), 7);
    EXPECT_EQ(rig.delegate.presets, 1);
}

namespace
{
// A multitrack engine that writes a constant into both outputs.
struct FakeDawSource final : DspBridgeDawSource
{
    bool isAvailable() override { return available; }
    void render(float* const*, float* const* outputs, int frames) override
    {
        ++renders;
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
    EXPECT_EQ(rig.output[1], std::vector<float>(block, 0.5f));

    daw.live = false; // a freeze renders offline: the outputs pass as they are
    std::fill(rig.output[0].begin(), rig.output[0].end(), 0.25f);
    rig.run();
    EXPECT_EQ(daw.renders, 1);
    EXPECT_EQ(rig.output[0], std::vector<float>(block, 0.25f));

    daw.available = false; // no project: silence
    rig.run();
    EXPECT_EQ(rig.output[0], std::vector<float>(block, 0.0f));
    EXPECT_EQ(rig.work, std::vector<float>(block, 0.0f));

    rig.bridge->setTempo(140.0f);
    EXPECT_FLOAT_EQ(daw.tempo, 140.0f);
}

#ifdef VANTOR_PACK_FILE
namespace
{
std::unique_ptr<OfflineAudioIO> layerOnTheBuiltPack()
{
    QN::VNK::Pak::registerPackFile(VANTOR_PACK_FILE);
    return std::make_unique<OfflineAudioIO>(48000, 256);
}

// The default rig of real models on the built pack at 48 kHz in blocks of 256,
// past its start-up mute and its first block, fed a sine.
struct DefaultRig
{
    explicit DefaultRig(RigParts::Set parts = {}) : bridge(layerOnTheBuiltPack(), std::move(parts))
    {
        bridge.setSampleRate(48000.0f);
        bridge.setMaxBlockSize(256);
        bridge.applyDefaultModels(DspBridge::defaultModels(), true);
        bridge.endStartupMute();
        run(); // the first block takes the swaps in
    }

    // One block of the sine; a NaN in place of sample `nanAt` when it is in the block.
    void run(int nanAt = -1)
    {
        for (float& v : in)
            v = 0.3f * std::sin(0.02f * float(frame++));
        if (nanAt >= 0) in[size_t(nanAt)] = std::numeric_limits<float>::quiet_NaN();
        float* inputs[1] = {in.data()};
        float* outputs[2] = {left.data(), right.data()};
        bridge.process(inputs, outputs, 1, 2, 256, nullptr);
    }

    float peak() const
    {
        float p = 0.0f;
        for (const float v : left)
            p = std::isfinite(v) ? std::max(p, std::abs(v)) : std::numeric_limits<float>::infinity();
        return p;
    }

    DspBridge bridge;
    std::vector<float> in = std::vector<float>(256);
    std::vector<float> left = std::vector<float>(256);
    std::vector<float> right = std::vector<float>(256);
    int64_t frame = 0;
};
} // namespace

TEST(DspBridgeCallback, TheDefaultRigOfRealModelsAllocatesNothingAndLocksNoMutex)
{
    RigParts::Set parts;
    RigParts::addRigOwnParts(parts);
    auto* tuner = dynamic_cast<RigParts::TunerUnitPart*>(parts.tunerUnit.get());
    ASSERT_NE(tuner, nullptr);
    DefaultRig rig(std::move(parts));
    tuner->unit.setActive(true);
    {
        RealTimeGuard guard;
        for (int b = 0; b < 40; ++b)
        {
            if (b == 5)
            {
                rig.bridge.setModelParameter(4, 0, 0.3f); // amp gain
                rig.bridge.setModelParameter(5, 2, 0.4f); // a cabinet setting: the response is rebuilt
            }
            rig.run();
        }
        EXPECT_EQ(guard.allocations(), 0);
        EXPECT_EQ(guard.mutexLocks(), 0);
    }
    EXPECT_GT(*std::max_element(rig.left.begin(), rig.left.end()), 0.0f);
}

TEST(DspBridgeCallback, TheDefaultRigOfRealModelsKeepsPlayingAfterANonFiniteInputSample)
{
    DefaultRig rig;
    for (int b = 0; b < 8; ++b)
        rig.run();
    const float before = rig.peak();
    ASSERT_GT(before, 0.01f);
    for (int b = 0; b < 4; ++b)
    {
        rig.run(100);
        EXPECT_TRUE(std::isfinite(rig.peak())) << b;
    }
    for (int b = 0; b < 8; ++b)
        rig.run();
    EXPECT_GT(rig.peak(), 0.5f * before);
    EXPECT_LT(rig.peak(), 2.0f * before);
    EXPECT_EQ(rig.bridge.replacedInputSamples(), 4u);
}

TEST(DspBridgeCallback, TheRealCabinetRecoversFromAnOverflowingBlock)
{
    DefaultRig rig;
    rig.bridge.setBypassInSection(RigSection::amp, 1);
    for (int b = 0; b < 8; ++b)
        rig.run();
    const float before = rig.peak();
    ASSERT_GT(before, 0.01f);
    std::fill(rig.in.begin(), rig.in.end(), 3e38f); // finite, but the convolution sums overflow
    float* inputs[1] = {rig.in.data()};
    float* outputs[2] = {rig.left.data(), rig.right.data()};
    rig.bridge.process(inputs, outputs, 1, 2, 256, nullptr);
    EXPECT_EQ(rig.peak(), 0.0f);
    EXPECT_EQ(rig.bridge.sectionRecoveries(), 1u);
    for (int b = 0; b < 8; ++b)
        rig.run();
    EXPECT_GT(rig.peak(), 0.5f * before);
    EXPECT_LT(rig.peak(), 2.0f * before);
    EXPECT_EQ(rig.bridge.replacedInputSamples(), 0u);
}
#endif

TEST(DspBridgeCallback, RealTimeGuardSeesAllocationsAndMutexLocks)
{
    std::mutex mutex;
    RealTimeGuard guard;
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
    EXPECT_FLOAT_EQ(rig.audio->inputGainDb(0), 0.0f);
    rig.audio->setRoute("MicrophoneWired", "Headphones");
    rig.bridge->routeChanged(*rig.audio);
    EXPECT_FLOAT_EQ(rig.audio->inputGainDb(0), -10.0f);
    EXPECT_EQ(rig.delegate.events,
              (std::vector<std::string>{"monitor", "noFeedback", "route", "monitor", "noFeedback", "route"}));
}

TEST(DspBridgeCallback, PitchEngineKeepsItsBlockOfOneHundredTwentyEightFrames)
{
    RecordingPitchEngine* pitchEngine = nullptr;
    Rig rig(block, partsWithPitchEngine(pitchEngine));
    rig.bridge->setMaxBlockSize(512);
    EXPECT_EQ(rig.bridge->maxBlockSize(), 512);
    EXPECT_EQ(pitchEngine->blockSize, 128);
}

TEST(DspBridgeCallback, PitchModelsTakeSlotsInStompOrderAndOthersClearTheirSlot)
{
    RecordingPitchEngine* pitchEngine = nullptr;
    Rig rig(block, partsWithPitchEngine(pitchEngine));
    rig.bridge->selectModelInSection(1, 0, false, true);
    rig.bridge->selectModelInSection(30, 1, false, true);
    rig.bridge->selectModelInSection(2, 2, false, true);
    rig.bridge->selectModelInSection(30, 3, false, false);
    pitchEngine->slots.clear();
    rig.run();
    EXPECT_EQ(fake(rig.bridge->modelInSection(1))->pitchSlot, 0);
    EXPECT_EQ(fake(rig.bridge->modelInSection(3))->pitchSlot, 1);
    EXPECT_EQ(pitchEngine->slots, (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}}));
}
