// The multitrack engine on a dummy JACK server: the rig engine's audio callback renders every block through
// the project's graph, whose real-time track runs the rig, while the transport plays.
#include "daw/Engine.h"
#include "daw/EngineLink.h"
#include "daw/NewProject.h"
#include "daw/Project.h"
#include "daw/studio/StudioNodesFactory.h"
#include "dsp/engine/DspBridgeDawSourceWrapper.h"
#include "dsp/engine/DspBridgeProcessWrapper.h"
#include "dsp/engine/io/AudioIO.h"
#include "platform/juce/JuceAudioDevice.h"
#include "platform/services/ConsoleAppLifecycle.h"
#include "tests/dsp/engine/RigTestSupport.h"
#include "tests/realtime/DummyJackTest.h"

#include <juce_events/juce_events.h>

#include <chrono>
#include <thread>

namespace
{
using realtimetest::period;
using realtimetest::rate;

class StudioEngineRealtime : public realtimetest::DummyJackTest
{
protected:
    // As a fixture member it keeps JUCE initialised for the whole test body, including the
    // destruction of the body's local objects.
    juce::ScopedJuceInitialiser_GUI juce;
    juce::File folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                            .getNonexistentChildFile("vantor-studio-realtime", "", false);

    void TearDown() override { folder.deleteRecursively(); }
};

TEST_F(StudioEngineRealtime, TheEnginePlaysTheProjectFromTheRigsCallback)
{
    Platform::ConsoleAppLifecycle app{"Vantor"};
    Platform::JuceAudioDevice device(Platform::JuceAudioDevice::Options{"JACK", ""});
    auto layer = std::make_unique<AudioIO>(2, 2, true, device, device, app);
    // Moving the unique_ptr hands over ownership but leaves the object where it is, so this
    // reference stays valid as long as the rig keeps the layer.
    AudioIO& audio = *layer;
    ASSERT_EQ(device.lastError(), "");
    DspBridge rig(std::move(layer), {}, RigTest::fakeFactories());
    audio.setSampleRate(float(rate));
    audio.setBufferSize(period);

    DspBridgeProcessWrapper liveRig(rig);
    // The factory points at liveRig and the engine at the factory. Locals are destroyed in reverse
    // order, so each outlives the one that uses it.
    StudioNodesFactory factory(&liveRig);
    QN::DAW::Engine engine;
    engine.setup();
    engine.setNodesFactory(&factory);
    engine.prepare(period, 8, 2, rate);
    QN::DAW::Project project(folder.getChildFile("Song.daw"), ".daw");
    QN::DAW::buildNewProject(project);
    engine.setProject(&project);
    ASSERT_EQ(engine.getNodeCount(), 16);
    QN::DAW::EngineLink link(engine);
    DspBridgeDawSourceWrapper source(link);
    rig.setDawSource(&source);
    auto& transport = *engine.getTransport();
    // Play comes before the rig starts, so the first callback already moves the transport. Started
    // later, it would lag behind the callback count compared at the end.
    transport.play();

    rig.start();
    const auto begin = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - begin < std::chrono::seconds(2))
    {
        device.poll();
        app.drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The audio stops before the source is detached and the position read, so no callback is using
    // either of them by then.
    audio.stop();
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    rig.setDawSource(nullptr);

    const int64_t played = transport.getSamplePosition();
    EXPECT_EQ(played % period, 0) << "the transport moves by whole blocks";
    // Two seconds at 48000 Hz are about 96000 frames, or 375 blocks of 256; half as much either
    // way allows for a busy machine.
    EXPECT_GT(double(played), elapsed * rate * 0.5);
    EXPECT_LT(double(played), elapsed * rate * 1.5);
    EXPECT_EQ(uint64_t(played / period), device.statistics().callbacks);
}
} // namespace
