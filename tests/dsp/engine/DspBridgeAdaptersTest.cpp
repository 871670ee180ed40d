/*
 * Runs the engine bridge with the real delegate adapter and checks which notifications reach
 * observers, when and in what order. An engine event, such as a model swapped in during a block,
 * is queued by the adapter and posted only when the test drains the main queue, which stands in
 * for the main thread's loop. Each test therefore acts on the bridge, runs a block where the
 * change needs one, drains, and then reads the recorded notifications. The remaining tests cover
 * MIDI dispatch, code lookup and the export wrapper.
 */
#include "RigTestSupport.h"
#include "dsp/engine/DspBridgeDelegateWrapper.h"
#include "dsp/engine/DspBridgeExportWrapper.h"
#include "platform/base/Notifications.h"

#include <gtest/gtest.h>

namespace names = Platform::Notifications;

using namespace RigTest;

namespace
{
// A rig whose delegate is the real adapter, on a private main queue and centre.
struct AdaptedRig
{
    // The first two wrapper arguments are null, so the tests run without the objects behind them.
    // The observers capture this, so the rig must stay where it was built.
    AdaptedRig()
        : wrapper(
              nullptr, nullptr, [] { return 44100.0; }, queue, centre)
    {
        auto layer = std::make_unique<OfflineAudioIO>(44100, 32);
        bridge = std::make_unique<DspBridge>(std::move(layer), RigParts::Set{}, fakeFactories());
        bridge->setDelegate(&wrapper);
        for (const Platform::NotificationName name :
             {names::Engine::modelLoaded, names::Engine::modelParameterChanged, names::Engine::presetApplied,
              names::Engine::routeChanged})
            centre.addObserver(name, [this](const Platform::Notification& n) { seen.push_back(n); });
    }

    void runBlock()
    {
        std::vector<float> in(32, 0.1f), left(32), right(32);
        float* inputs[1] = {in.data()};
        float* outputs[2] = {left.data(), right.data()};
        bridge->process(inputs, outputs, 1, 2, 32, nullptr);
    }

    // Declaration order matters: the wrapper is constructed from the queue and the centre, so both
    // come before it. The bridge holds a pointer to the wrapper and comes after it, so it is
    // destroyed first.
    Platform::MainQueue queue;
    Platform::NotificationCenter centre;
    DspBridgeDelegateWrapper wrapper;
    std::unique_ptr<DspBridge> bridge;
    std::vector<Platform::Notification> seen;
};

struct CountingMidi final : MidiBindingLink
{
    void dispatchQueuedMessages() override { ++dispatches; }
    int dispatches = 0;
};
} // namespace

TEST(DspBridgeAdapters, SwapOnTheAudioThreadPostsOneModelLoadedOnTheMainQueue)
{
    AdaptedRig rig;
    // The last argument is false, so the model is only flagged here and swapped in by the next
    // block.
    rig.bridge->selectModelInSection(3, 2, false, false);
    rig.runBlock();
    EXPECT_TRUE(rig.seen.empty()); // nothing is posted from the audio thread itself
    rig.queue.drain();
    ASSERT_EQ(rig.seen.size(), 1u);
    EXPECT_EQ(rig.seen[0].name.text(), "engineModelLoadedNotification");
    EXPECT_EQ(rig.seen[0].userInfo.get(names::Engine::sectionIndex), 2);
    // A further block posts nothing more: the swap is reported once.
    rig.runBlock();
    rig.queue.drain();
    EXPECT_EQ(rig.seen.size(), 1u);
}

TEST(DspBridgeAdapters, ParameterChangePostsSectionAndParameter)
{
    AdaptedRig rig;
    rig.bridge->selectModelInSection(3, 6, false, true);
    // Loading the model posts a notification of its own; it is drained and dropped so that only
    // the parameter change is left to count.
    rig.queue.drain();
    rig.seen.clear();
    rig.bridge->setParameter({Section(6), ParamId(FakeModel::levelId)}, 0.4f);
    rig.queue.drain();
    ASSERT_EQ(rig.seen.size(), 1u);
    EXPECT_EQ(rig.seen[0].name.text(), "modelParameterChangedNotification");
    EXPECT_EQ(rig.seen[0].userInfo.get(names::Engine::sectionIndex), 6);
    EXPECT_EQ(rig.seen[0].userInfo.get(names::Engine::parameter), FakeModel::levelId);
}

TEST(DspBridgeAdapters, PresetAndRouteReportsArriveInOrder)
{
    AdaptedRig rig;
    PresetImage image;
    image[0].code = std::string(1, '3'); // GCC 12 at -O3 misreads assigning a literal here as an overlap
    rig.bridge->applyPreset(image, true);
    // The preset's changes are taken up by this block, before the route change is reported, which
    // fixes the order expected below.
    rig.runBlock();
    rig.bridge->routeChanged(rig.bridge->audioIO());
    rig.queue.drain();
    std::vector<std::string> posted;
    for (const auto& n : rig.seen)
        posted.emplace_back(n.name.text());
    // Stomp 0 from its code, stomps 3, 6 and 7 emptied by their empty records.
    const std::string loaded = "engineModelLoadedNotification";
    EXPECT_EQ(posted,
              (std::vector<std::string>{loaded, loaded, loaded, loaded, "enginePresetAppliedNotification",
                                        "engineRouteChangedNotification"}));
}

TEST(DspBridgeAdapters, BlockStartedDispatchesMidiOnlyWithABinding)
{
    AdaptedRig rig;
    // A block without a binding must run and is not made up for later: only the two blocks after
    // setMidiBinding() are counted, one dispatch each.
    rig.runBlock();
    CountingMidi midi;
    rig.wrapper.setMidiBinding(&midi);
    rig.runBlock();
    rig.runBlock();
    EXPECT_EQ(midi.dispatches, 2);
}

TEST(DspBridgeAdapters, CodesWithoutAnApplicationAreNeutral)
{
    AdaptedRig rig;
    // With null given for the application side, lookups fall back to an empty code and to model id
    // 0.
    EXPECT_EQ(rig.wrapper.codeForModel(3, 0), "");
    EXPECT_EQ(rig.wrapper.modelIdForCode("X", 0), 0);
}

TEST(DspBridgeAdapters, ExportWrapperMutesTheEngine)
{
    AdaptedRig rig;
    // The wrapper works on the bridge it is given, so the effects are read from the bridge itself.
    DspBridgeExportWrapper exporter(*rig.bridge);
    exporter.muteOutput();
    EXPECT_TRUE(rig.bridge->isOutputMuted());
    exporter.setMaxBlockSize(128);
    EXPECT_EQ(rig.bridge->maxBlockSize(), 128);
    exporter.unmuteOutput();
    EXPECT_FALSE(rig.bridge->isOutputMuted());
}
