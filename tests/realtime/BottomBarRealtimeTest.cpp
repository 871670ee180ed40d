// The bottom bar over the application core live on a dummy JACK server, with the multitrack engine running
// the rig on its real-time track: a tone played into the input lights the input meter and the compact
// tuner names its note.
#include "cli/DawStudioEngine.h"
#include "cli/StudioSession.h"
#include "daw/Engine.h"
#include "dsp/engine/io/AudioIO.h"
#include "platform/juce/JuceAudioDevice.h"
#include "platform/services/ConsoleAppLifecycle.h"
#include "tests/platform/ScopedEnvironment.h"
#include "tests/realtime/DummyJackTest.h"
#include "ui/main/bottom/BottomSelectorViewController.h"

#include <gtest/gtest.h>
#include <jack/jack.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <thread>

namespace juce
{
// JUCE defines this function without declaring it in a public header, so the signature here has to
// match JUCE's own or the link fails. With true it returns false as soon as the queue is empty.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
// A JACK client that plays a sine from its one output port while it lives.
class ToneClient
{
public:
    // A failure at any step leaves client null, which connectTo reports as false, so the test
    // needs no separate check that the client opened.
    explicit ToneClient(float hz) : frequency(hz)
    {
        jack_status_t status{};
        client = jack_client_open("vantor-tone", JackNoStartServer, &status);
        if (client == nullptr) return;
        port = jack_port_register(client, "out", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
        rate = float(jack_get_sample_rate(client));
        // JACK takes a process callback only while the client is inactive. The port and the rate
        // are set by now too, because process may run on JACK's thread as soon as jack_activate is
        // called.
        jack_set_process_callback(client, &ToneClient::process, this);
        if (port == nullptr || jack_activate(client) != 0) close();
    }
    ~ToneClient() { close(); }

    bool connectTo(const char* input)
    {
        return client && jack_connect(client, jack_port_name(port), input) == 0;
    }

private:
    // JACK passes back the pointer given at registration, so the object must stay at its address
    // while the client is open.
    static int process(jack_nframes_t frames, void* self)
    {
        auto& tone = *static_cast<ToneClient*>(self);
        auto* out = static_cast<float*>(jack_port_get_buffer(tone.port, frames));
        // The phase advance for one sample: 2 pi * 220 / 48000 is about 0.0288 radians, or some
        // 218 samples to a cycle.
        const float step = 2.0f * std::numbers::pi_v<float> * tone.frequency / tone.rate;
        for (jack_nframes_t i = 0; i < frames; ++i)
        {
            out[i] = 0.3f * std::sin(tone.phase);
            // The phase carries over from one period to the next, so the sine has no jump at the
            // boundary. Wrapping it keeps the float small enough for the step to be added
            // precisely.
            tone.phase = std::fmod(tone.phase + step, 2.0f * std::numbers::pi_v<float>);
        }
        return 0;
    }
    // Clearing the pointer lets the destructor call this again after the constructor has already
    // closed the client.
    void close()
    {
        if (client) jack_client_close(client);
        client = nullptr;
    }

    float frequency;
    float rate = 48000.0f;
    float phase = 0.0f;
    jack_client_t* client = nullptr;
    jack_port_t* port = nullptr;
};

class BottomBarRealtime : public realtimetest::DummyJackTest
{
protected:
    std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("vantor-bar-realtime-" + std::to_string(::getpid()));
    ScopedEnvironment environment;

    // A skip or failure in the base returns only from the base's SetUp, so the lines after it
    // still run; the test body then does not.
    void SetUp() override
    {
        DummyJackTest::SetUp();
        std::filesystem::remove_all(home);
        environment.set("VANTOR_HOME", home.c_str());
        environment.set("VANTOR_EDITION", "vantorfull");
    }
    void TearDown() override { std::filesystem::remove_all(home); }

    // The application core on the JACK device, running the multitrack engine from its audio callback.
    static cli::StudioSession::MakeCore liveCore(Platform::JuceAudioDevice& device,
                                                 Platform::ConsoleAppLifecycle& lifecycle)
    {
        // The device and the lifecycle are held by reference and the store by pointer, so all
        // three have to outlive the core. The tests declare the first two before the session for
        // that reason.
        return [&device, &lifecycle](Platform::UserDefaults& store)
        {
            AppManager::Environment environment;
            environment.makeAudioLayer = [&]
            {
                return std::make_unique<AudioIO>(AudioIOBase::maxInputs, AudioIOBase::maxOutputs, true, device,
                                                 device, lifecycle);
            };
            environment.sessionSampleRate = [] { return double(realtimetest::rate); };
            environment.userDefaults = &store;
            environment.studio = std::make_unique<DawStudioEngine>();
            // The environment owns the studio engine through a unique_ptr, so it can only be moved
            // into the core, not copied.
            return std::make_unique<AppManager>(std::move(environment));
        };
    }
};
} // namespace

TEST_F(BottomBarRealtime, AToneIntoTheInputLightsTheInputMeterAndTheTunerNamesItsNote)
{
    Platform::JuceAudioDevice device(Platform::JuceAudioDevice::Options{"JACK", ""});
    Platform::ConsoleAppLifecycle lifecycle("Vantor");
    cli::StudioSession session(liveCore(device, lifecycle), true);
    ASSERT_EQ(device.lastError(), "");
    StudioManager& studio = session.manager();
    ASSERT_TRUE(studio.newProject("Bar"));
    session.settle();
    const int live = studio.realTimeAudioTrack();
    // The call only toggles, so a track that is already armed has to be left alone or it would be
    // disarmed and pass no input.
    if (const auto armed = studio.getArmedTracks();
        std::find(armed.begin(), armed.end(), live) == armed.end())
        studio.toggleArmForTrack(live);
    AppManager& core = *session.core();
    // As the live session sets it: the rig runs at the device's rate.
    core.dspBridge().setSampleRate(float(core.dspBridge().audioIO().sampleRate()));

    // The bar keeps pointers into the core. It is declared after the session, so it is destroyed
    // first and those pointers stay valid for its whole life.
    BottomSelectorViewController bar(Idiom::tablet, false);
    bar.setTunerManager(&core.tunerManager());
    bar.setSettingsDelegate(&core);
    bar.setMetronomeManager(&core.dawMetronomeManager());
    bar.setLooperManager(core.looperManager());
    bar.setBounds(0, 0, 1024, BottomSelectorViewController::barHeight);
    core.tunerManager().setActive(true);
    // No light may be on before the tone starts, or the lit ones found later would prove nothing
    // about the input.
    EXPECT_EQ(bar.inputMeter().litLeds(), 0);

    ToneClient tone(220.0f); // A below middle C
    ASSERT_TRUE(tone.connectTo("JUCEJack:in_1"));
    const auto heard = [&] { return bar.inputMeter().litLeds() > 0 && bar.tunerView().noteName() == "A"; };
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Nothing else runs a main loop here, so each turn does its work: device changes, lifecycle
    // events, the session's pending work and JUCE's messages. The loop ends early once meter and
    // tuner agree; after 20 seconds the checks below tell which of them failed.
    while (!heard() && std::chrono::steady_clock::now() < end)
    {
        device.poll();
        lifecycle.drain();
        session.settle();
        while (juce::dispatchNextMessageOnSystemQueue(true))
        {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_GT(bar.inputMeter().litLeds(), 0) << "input level " << core.meterInputValue();
    EXPECT_EQ(bar.tunerView().noteName(), "A");
    core.tunerManager().setActive(false);
}

// The core's audio callback runs until the core goes: the session ends it before the multitrack engine, or
// the callback would make a new engine, with its threads, that nothing frees.
TEST_F(BottomBarRealtime, EndingTheSessionLeavesNoMultitrackEngine)
{
    // Both objects stand outside the block because the session's audio layer refers to them until
    // the block ends.
    Platform::JuceAudioDevice device(Platform::JuceAudioDevice::Options{"JACK", ""});
    Platform::ConsoleAppLifecycle lifecycle("Vantor");
    {
        cli::StudioSession session(liveCore(device, lifecycle), true);
        ASSERT_EQ(device.lastError(), "");
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The callback has to be seen running first, since without it the missing engine below
        // would prove nothing. At 48000 Hz and 256 frames, 20 callbacks take about 107 ms, so the
        // 10 seconds matter only on failure.
        while (device.statistics().callbacks < 20 && std::chrono::steady_clock::now() < end)
        {
            device.poll();
            session.settle();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_GE(device.statistics().callbacks, 20u) << "the audio runs";
    }
    // The session's destructor has run by now, while the device still exists, so a late callback
    // that made an engine would show here.
    EXPECT_FALSE(QN::DAW::Engine::exists());
}
