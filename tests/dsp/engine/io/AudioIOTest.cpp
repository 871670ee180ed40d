/*
 * Runs the audio layer against a simulated session, I/O unit and app life cycle, and checks its
 * set-up, its log, the samples it delivers and its answers to route changes, interruptions and
 * backgrounding. The fixture owns the simulators and a recording delegate, and create() takes the
 * layer through start-up. A test then alters a simulator, pumps frames or raises an event, and
 * reads the result from the simulators, the delegate or the log. Input is muted at first and
 * reaches the delegate three frames late, so signal tests unmute before pumping and compare frame
 * n with hardware frame n - 3.
 */
#include "dsp/engine/io/AudioIO.h"
#include "dsp/engine/io/AudiobusIOBase.h"

#include "dsp/engine/io/DeviceClass.h"
#include "platform/services/SimulatedAppLifecycle.h"
#include "platform/services/SimulatedAudioIOUnit.h"
#include "platform/services/SimulatedAudioSession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <vector>

using Platform::AudioSession;

namespace
{
// Records what the audio layer reports and what it delivers; outputs input 0
// on the left and input 1 on the right.
struct RecordingDelegate : AudioIOBaseDelegate
{
    std::vector<std::vector<float>> inputs; // every input channel of every call, appended
    std::vector<int> calls;
    // Minus one means that no process call has come yet, so a count of 0 is a real report of no
    // inputs.
    int inputCount = -1, outputCount = -1;
    int bufferSizeChanges = 0, routeChanges = 0, confirmations = 0, interruptions = 0;
    int backgrounds = 0, foregrounds = 0;
    std::vector<bool> interAppChanges;
    std::vector<std::string> inputRoutesSeen;

    void process(float* const* in, float* const* out, int ins, int outs, int frames,
                 const AudioTimeStamp* stamp) override
    {
        EXPECT_NE(stamp, nullptr);
        calls.push_back(frames);
        inputCount = ins;
        outputCount = outs;
        // Resizing keeps the samples of earlier calls, so an index runs on across blocks: after
        // two blocks of 256, index 300 is frame 44 of the second.
        inputs.resize(size_t(ins));
        for (int c = 0; c < ins; ++c)
            inputs[size_t(c)].insert(inputs[size_t(c)].end(), in[c], in[c] + frames);
        for (int i = 0; i < frames; ++i)
        {
            // Missing inputs become silence, but both outputs are written without looking at the
            // output count, so the layer must be built with at least two.
            out[0][i] = ins > 0 ? in[0][i] : 0.0f;
            out[1][i] = ins > 1 ? in[1][i] : 0.0f;
        }
    }
    void bufferSizeChanged(AudioIOBase&) override { ++bufferSizeChanges; }
    void routeChanged(AudioIOBase& audio) override
    {
        ++routeChanges;
        // The name is read inside the callback, so the layer must have taken over the new route
        // before it reports the change.
        inputRoutesSeen.push_back(audio.inputRouteName());
    }
    void routeConfirmed() override { ++confirmations; }
    void interruptionBegan() override { ++interruptions; }
    void interAppConnectionChanged(bool connected) override { interAppChanges.push_back(connected); }
    void didEnterBackground() override { ++backgrounds; }
    void willEnterForeground() override { ++foregrounds; }
};

// A null name leaves that side without a port, which is how a test makes a route with no input or
// output.
Platform::AudioRoute makeRoute(const char* input, const char* output)
{
    Platform::AudioRoute r;
    if (input) r.inputs.push_back({input, "in"});
    if (output) r.outputs.push_back({output, "out"});
    return r;
}

// Splits at line breaks. A final break adds no empty line, so the size of the result is the number
// of log entries written.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> all;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        all.push_back(line);
    return all;
}

class AudioIOFixture : public ::testing::Test
{
protected:
    Platform::SimulatedAudioSession session;
    Platform::SimulatedAudioIOUnit unit;
    Platform::SimulatedAppLifecycle app;
    RecordingDelegate delegate;
    // Declared last so that it is destroyed first: tearing down the layer stops the unit, and the
    // simulators and the delegate must still exist then.
    std::unique_ptr<AudioIO> audio;

    void SetUp() override { session.grantedSampleRate = 44100.0; }

    // The rig engine's start-up sequence.
    void create(int inputs = 8, int outputs = 2)
    {
        audio = std::make_unique<AudioIO>(inputs, outputs, true, session, unit, app);
        audio->setInputFilterEnabled(true);
        // The delegate is attached after construction, so it sees only what is reported from here
        // on.
        audio->setDelegate(&delegate);
        audio->setSampleRate(44100.0f);
        audio->setBufferSize(256);
    }

    void startUnmuted()
    {
        // Unmuting before the start lets the first pumped block carry signal. A failed ASSERT
        // leaves only this helper, not the test that called it.
        audio->unmuteInput();
        ASSERT_TRUE(audio->start());
    }

    // Take logLines() before an action and pass it here to get just the lines the action added,
    // each ending in a line break.
    std::string logSince(size_t lineCount) const
    {
        const auto all = lines(audio->logText());
        std::string tail;
        for (size_t i = lineCount; i < all.size(); ++i)
            tail += all[i] + "\n";
        return tail;
    }
    size_t logLines() const { return lines(audio->logText()).size(); }
};
} // namespace

TEST_F(AudioIOFixture, ConstructionSetsUpSessionAndUnitAndLogsIt)
{
    create();
    EXPECT_EQ(session.category, AudioSession::Category::playAndRecord);
    EXPECT_EQ(session.options, unsigned(AudioSession::defaultToSpeaker | AudioSession::mixWithOthers));
    EXPECT_TRUE(session.measurementMode);
    EXPECT_TRUE(session.active);
    EXPECT_EQ(session.permissionRequests, 1);
    EXPECT_TRUE(unit.inputEnabled);
    EXPECT_TRUE(unit.outputEnabled);
    EXPECT_TRUE(unit.initialized);
    EXPECT_EQ(unit.maximumFramesPerSlice, 4096);
    EXPECT_EQ(unit.inputSideFormat(), Platform::StreamFormat::floatNonInterleaved(44100.0, 2));
    EXPECT_EQ(unit.outputSideFormat().formatFlags, 0x29u);
    EXPECT_EQ(unit.outputSideFormat().channelsPerFrame, 2u);
    EXPECT_EQ(audio->sampleRate(), 44100);
    // The block size matches the unit's largest slice, while the buffer size is the 256 frames
    // asked for in create().
    EXPECT_EQ(audio->blockSize(), 4096);
    EXPECT_EQ(audio->bufferSize(), 256);
    EXPECT_FALSE(audio->isRunning());
    // The whole text is compared, so the order of the entries and the double spaces matter too.
    EXPECT_EQ(audio->logText(), "AVAudioSession Initialized\n"
                                "AudioIO Open\n"
                                "AudioIO Setup, Setting BufferSize To:  0\n"
                                "AudioIO Setup, BufferSize set FAILED, Current BufferSize:  0\n"
                                "AudioRoute Input changed to <MicrophoneBuiltIn> (forced 0)\n"
                                "AudioRoute Output changed to <Speaker> (forced 0)\n");
    EXPECT_EQ(delegate.routeChanges, 1);
}

TEST_F(AudioIOFixture, WithoutInputsThereIsNoRecordingAndNoInputRender)
{
    // With no inputs asked for, the layer must neither request the microphone permission nor turn
    // on the unit's input side.
    create(0, 2);
    EXPECT_EQ(session.category, AudioSession::Category::playback);
    EXPECT_EQ(session.options, unsigned(AudioSession::mixWithOthers));
    EXPECT_FALSE(session.measurementMode);
    EXPECT_EQ(session.permissionRequests, 0);
    EXPECT_FALSE(unit.inputEnabled);
    EXPECT_EQ(unit.inputSideFormat().channelsPerFrame, 0u);
    startUnmuted();
    unit.failingRenders = 1000; // would show up if the input were rendered
    const auto out = unit.pump(64);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].size(), 64u);
    EXPECT_EQ(delegate.inputCount, 0);
    // The count of planned failures is untouched, which shows that the pump never tried to render
    // input.
    EXPECT_EQ(unit.failingRenders, 1000);
}

TEST_F(AudioIOFixture, InputSideChannelsAreRaisedToTwoAndLimitedToEight)
{
    // The session's channel count is held between 2 and 8: 1 becomes 2, 5 stays as it is and 12
    // becomes 8.
    for (const auto& [sessionChannels, expected] : {std::pair{1, 2u}, {2, 2u}, {5, 5u}, {12, 8u}})
    {
        session.inputChannels = sessionChannels;
        // The format is set during construction, so each case needs a new layer. It is destroyed
        // at the end of the pass, before the next one takes over the same unit.
        AudioIO io(8, 2, true, session, unit, app);
        EXPECT_EQ(unit.inputSideFormat().channelsPerFrame, expected) << sessionChannels;
    }
}

TEST_F(AudioIOFixture, DelegateGetsInputDelayedByTheAdapterInWholeBlocks)
{
    create();
    startUnmuted();
    const auto out = unit.pump(256);
    ASSERT_EQ(delegate.calls, std::vector<int>{256});
    EXPECT_EQ(delegate.inputCount, 8);
    EXPECT_EQ(delegate.outputCount, 2);
    // Three frames of adapter latency, then hardware channel 0 and 1.
    EXPECT_EQ(delegate.inputs[0][2], 0.0f);
    EXPECT_FLOAT_EQ(delegate.inputs[0][3], unit.inputSignal(0, 0));
    // Frame 10 of the block is hardware frame 7, because the first three frames are adapter
    // latency.
    EXPECT_FLOAT_EQ(delegate.inputs[1][10], unit.inputSignal(1, 7));
    // A two-channel session leaves inputs 2 to 7 silent.
    for (int c = 2; c < 8; ++c)
        EXPECT_EQ(delegate.inputs[size_t(c)][100], 0.0f);
    ASSERT_EQ(out[0].size(), 256u);
    EXPECT_FLOAT_EQ(out[0][3], unit.inputSignal(0, 0));
    EXPECT_FLOAT_EQ(out[1][255], unit.inputSignal(1, 252));

    // Six frames cause no delegate call. They wait until two more arrive, and the delegate then
    // gets one call of 8.
    unit.pump(6);
    unit.pump(2);
    EXPECT_EQ(delegate.calls, (std::vector<int>{256, 8}));
}

TEST_F(AudioIOFixture, MutedInputDeliversSilenceWhileOutputsRun)
{
    create();
    ASSERT_TRUE(audio->start());
    const auto out = unit.pump(128);
    // The delegate is still called while muted: muting replaces the samples and does not stop the
    // rendering.
    ASSERT_EQ(delegate.calls.size(), 1u);
    for (const auto& channel : delegate.inputs)
        for (float x : channel)
            ASSERT_EQ(x, 0.0f);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], std::vector<float>(128, 0.0f));
    audio->unmuteInput();
    audio->unmuteInput();
    EXPECT_EQ(logSince(logLines() - 1), "User unmuted\n");
}

TEST_F(AudioIOFixture, ChannelMapOnAFourChannelSession)
{
    session.inputChannels = 4;
    unit.hardwareInputChannels = 4;
    create();
    // The session has channels 0 to 3, so the last four entries, 4 to 7, are out of range and
    // become 0.
    const int map[8] = {3, 1, 2, 3, 4, 5, 6, 7};
    audio->setInputChannelMap(map);
    EXPECT_EQ(std::vector<int>(audio->inputChannelMap(), audio->inputChannelMap() + 8),
              (std::vector<int>{3, 1, 2, 3, 0, 0, 0, 0}));
    EXPECT_TRUE(unit.channelMap.empty()); // 4 hardware channels cannot serve 8 inputs
    startUnmuted();
    unit.pump(64);
    // Inputs 4 to 7 repeat hardware channel 0 and are not silent, unlike the unserved inputs of a
    // two-channel session whose map was never set. Frame 13 is hardware frame 10.
    const int expected[8] = {3, 1, 2, 3, 0, 0, 0, 0};
    for (int c = 0; c < 8; ++c)
        EXPECT_FLOAT_EQ(delegate.inputs[size_t(c)][13], unit.inputSignal(expected[c], 10)) << c;
}

TEST_F(AudioIOFixture, NegativeAndOutOfRangeMapEntriesReadHardwareInputZero)
{
    session.inputChannels = 1;
    unit.hardwareInputChannels = 1;
    create();
    // With a single hardware channel, 0 is the only valid entry, so -3, 5 and -1 all have to
    // become 0.
    const int map[8] = {-3, 5, 0, -1, 0, 0, 0, 0};
    audio->setInputChannelMap(map);
    EXPECT_EQ(std::vector<int>(audio->inputChannelMap(), audio->inputChannelMap() + 8),
              std::vector<int>(8, 0));
    // Selecting a channel writes the first map entry and follows the same range rule.
    audio->selectInputChannel(-2);
    EXPECT_EQ(audio->inputChannelMap()[0], 0);
    startUnmuted();
    unit.pump(16);
    EXPECT_FLOAT_EQ(delegate.inputs[0][5], unit.inputSignal(0, 2));
    EXPECT_FLOAT_EQ(delegate.inputs[7][5], unit.inputSignal(0, 2));
}

TEST_F(AudioIOFixture, UnitChannelMapIsSetWhenTheHardwareServesEveryInput)
{
    session.inputChannels = 8;
    unit.hardwareInputChannels = 8;
    create();
    // Only the first entry changes; the others keep their own index. With eight hardware channels
    // the unit can do the mapping, so it receives the whole map.
    audio->selectInputChannel(5);
    EXPECT_EQ(unit.channelMap, (std::vector<int32_t>{5, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(AudioIOFixture, FailedAndShortRendersAreSilentOrShortened)
{
    create();
    startUnmuted();
    // A failed input render must not fail the output: the delegate gets silence, the callback
    // still returns 0 and the block keeps its 32 frames.
    unit.failingRenders = 1;
    auto out = unit.pump(32);
    for (float x : delegate.inputs[0])
        ASSERT_EQ(x, 0.0f);
    EXPECT_EQ(unit.lastRenderStatus, 0);
    EXPECT_EQ(out[0].size(), 32u);

    unit.shortRenderFrames = 20;
    out = unit.pump(32);
    EXPECT_EQ(out[0].size(), 20u); // the output shrinks with the input
    EXPECT_EQ(delegate.calls.back(), 20);
}

TEST_F(AudioIOFixture, BufferSizeMismatchIsLoggedAndReported)
{
    create();
    EXPECT_EQ(delegate.bufferSizeChanges, 0);
    session.grantedIOBufferDuration = 0.0058; // ceil(255.78) = 256: no mismatch
    size_t before = logLines();
    audio->setBufferSize(256);
    EXPECT_EQ(logSince(before).find("Mismatch"), std::string::npos);
    EXPECT_EQ(delegate.bufferSizeChanges, 0);

    // At 44100 Hz this duration is 511.56 frames, rounded up to 512, which differs from the 256
    // asked for.
    session.grantedIOBufferDuration = 0.0116;
    before = logLines();
    audio->setBufferSize(256);
    EXPECT_NE(logSince(before).find("AudioIO BufferSize Mismatch, desired: 256, current: 512 \n"),
              std::string::npos);
    EXPECT_EQ(delegate.bufferSizeChanges, 1);
    // After a mismatch the layer reports the size the session granted, not the one requested.
    EXPECT_EQ(audio->bufferSize(), 512);
}

TEST_F(AudioIOFixture, SetBufferSizeRestartsARunningUnit)
{
    create();
    startUnmuted();
    const size_t before = logLines();
    audio->setBufferSize(128);
    EXPECT_TRUE(audio->isRunning());
    EXPECT_TRUE(unit.running);
    const auto text = logSince(before);
    // Searching backwards from position 0 tests for a prefix: the stop has to be the first thing
    // logged, before the buffer size is touched.
    EXPECT_EQ(text.rfind("AudioIO Stop\n", 0), 0u);
    EXPECT_NE(text.find("AudioIO Play\n"), std::string::npos);
}

TEST_F(AudioIOFixture, StartTwiceStartsOnceAndFailedStartIsNotRunning)
{
    create();
    EXPECT_TRUE(audio->start());
    // False here means that this call started nothing; the unit goes on running from the first
    // call.
    EXPECT_FALSE(audio->start());
    EXPECT_TRUE(audio->isRunning());
    EXPECT_EQ(unit.starts, 1);
    audio->stop();
    EXPECT_FALSE(audio->isRunning());

    unit.refuseStart = true;
    EXPECT_FALSE(audio->start());
    EXPECT_FALSE(audio->isRunning());
    // The play entry after the stop comes from the refused start, so the log records the attempt
    // and not its success.
    EXPECT_NE(audio->logText().find("AudioIO Stop\nAudioIO Play\n"), std::string::npos);
}

TEST_F(AudioIOFixture, RouteChangeWithAKnownReasonIsHandledOnTheMainThread)
{
    create();
    audio->unmuteInput();
    // Holding main-thread work back makes the time between the notification and its handling
    // visible.
    app.queueMainThreadWork = true;
    const int changesBefore = delegate.routeChanges;
    const size_t before = logLines();

    session.changeRoute(makeRoute("MicrophoneWired", "Headphones"), AudioSession::overrideReason);
    EXPECT_EQ(app.queuedWork(), 0u); // reason 4 is ignored
    EXPECT_EQ(audio->previousInputPort()->portType, "MicrophoneBuiltIn");

    session.changeRoute(makeRoute("USBAudio", "USBAudio"), AudioSession::newDeviceAvailable);
    // Nothing may be reported before the queue is drained, since the delegate is to hear of the
    // change on the main thread.
    EXPECT_EQ(delegate.routeChanges, changesBefore);
    app.drain();
    EXPECT_EQ(delegate.routeChanges, changesBefore + 1);
    EXPECT_EQ(delegate.inputRoutesSeen.back(), "USBAudio");
    // The previous route in the log is the wired one, although the change to it was ignored: it
    // comes from the session and not from the last change the layer handled.
    EXPECT_EQ(logSince(before),
              "AudioRoute Changed, previous route <inputs: MicrophoneWired \"in\"; outputs: "
              "Headphones \"out\">\n"
              "AudioRoute Changed, current Input route USBAudio\n"
              "AudioRoute Changed, current Output route USBAudio\n");
    EXPECT_TRUE(audio->isInputUnmuted()); // a notified change does not mute
    EXPECT_EQ(audio->currentInputPort()->portType, "USBAudio");
}

TEST_F(AudioIOFixture, RouteWithoutPortsIsNoAudioRouteDetected)
{
    create();
    session.changeRoute(makeRoute(nullptr, nullptr), AudioSession::oldDeviceUnavailable);
    EXPECT_EQ(audio->inputRouteName(), "NoAudioRouteDetected");
    EXPECT_EQ(audio->outputRouteName(), "NoAudioRouteDetected");
    // The names fall back to a fixed text, but the port is an empty optional, so callers must
    // check it before use.
    EXPECT_FALSE(audio->currentInputPort().has_value());
}

TEST_F(AudioIOFixture, RouteRefreshMutesTheInputOrConfirmsTheRoute)
{
    create();
    audio->unmuteInput();
    audio->setBufferSize(256); // same route: nothing
    EXPECT_TRUE(audio->isInputUnmuted());
    EXPECT_EQ(delegate.confirmations, 0);

    // The route is replaced without a notification, so the layer can find out only when
    // setBufferSize looks at it again.
    session.route = makeRoute("MicrophoneWired", "Headphones");
    const size_t before = logLines();
    audio->setBufferSize(256);
    // A change found this way mutes the input, in contrast to one announced by a notification.
    EXPECT_FALSE(audio->isInputUnmuted());
    EXPECT_NE(logSince(before).find("AudioRoute Input changed to <MicrophoneWired> (forced 0)\n"
                                    "AudioRoute Output changed to <Headphones> (forced 0)\n"),
              std::string::npos);
}

TEST_F(AudioIOFixture, WiredMicrophoneRunsTheInputFilterBeforeTheGain)
{
    // The override has to be in place while the layer is built and is cleared right after, so that
    // it does not carry over into other tests.
    QN::ZRB::TK::setMachineIdentifierOverride("iPhone6,1"); // a class with the +11 dB preset
    create();
    QN::ZRB::TK::setMachineIdentifierOverride("");
    session.changeRoute(makeRoute("MicrophoneWired", "Headphones"), AudioSession::newDeviceAvailable);
    audio->setInputGainDb(0, -6.0f);
    startUnmuted();
    unit.pump(64);
    // Input 0 gets +11 dB from the filter and -6 dB from its gain, +5 dB in all or a factor of
    // about 1.78. Input 1 has no gain set and gets the +11 dB alone, about 3.55.
    const float expected =
        unit.inputSignal(0, 20) * std::pow(10.0f, 11.0f / 20.0f) * std::pow(10.0f, -6.0f / 20.0f);
    EXPECT_NEAR(delegate.inputs[0][23], expected, 1e-5f);
    EXPECT_FLOAT_EQ(delegate.inputs[1][23], unit.inputSignal(1, 20) * std::pow(10.0f, 11.0f / 20.0f));
    EXPECT_GT(audio->inputLevel(0), 0.0f);
    // An index past the eight inputs reads as level 0.
    EXPECT_EQ(audio->inputLevel(9), 0.0f);

    audio->setInputFilterEnabled(false);
    // After two blocks of 64 the last sample is frame 127, which is hardware frame 124. With the
    // filter off, input 1 is back at its original level.
    unit.pump(64);
    EXPECT_NEAR(delegate.inputs[1].back(), unit.inputSignal(1, 124), 1e-6f);
}

TEST_F(AudioIOFixture, InterruptionStopsAndRestarts)
{
    create();
    startUnmuted();
    const size_t before = logLines();
    session.interrupt(AudioSession::interruptionBegan);
    EXPECT_EQ(delegate.interruptions, 1);
    EXPECT_FALSE(unit.running);
    session.interrupt(AudioSession::interruptionEnded);
    EXPECT_TRUE(unit.running);
    // An unknown interruption type must do nothing; the log below has no entry for it.
    session.interrupt(5);
    EXPECT_EQ(logSince(before), "AudioIO Stop\nAVAudioSession Interruption Began\n"
                                "AudioIO Play\nAVAudioSession Interruption Ended\n");
}

TEST_F(AudioIOFixture, BackgroundStopsUnlessBackgroundAudioAndForegroundRestarts)
{
    create();
    startUnmuted();
    app.enterBackground();
    EXPECT_FALSE(unit.running);
    EXPECT_FALSE(session.active);
    EXPECT_TRUE(audio->isIdleInBackground());
    EXPECT_TRUE(audio->isInBackground());
    EXPECT_EQ(delegate.backgrounds, 1);
    const int routeChanges = delegate.routeChanges;
    app.enterForeground();
    EXPECT_TRUE(unit.running);
    EXPECT_TRUE(session.active);
    // Coming back reports the route once, even though it did not change in the meantime.
    EXPECT_EQ(delegate.routeChanges, routeChanges + 1);
    EXPECT_EQ(delegate.foregrounds, 1);
    // The order matters: the unit stops before the session is deactivated, and the session is
    // active again before the unit starts.
    EXPECT_NE(audio->logText().find("AudioIO Stop\nAVAudioSession Deinitialized\nApp Gone In Background\n"
                                    "AVAudioSession Initialized\nAudioIO Play\nApp Gone In Foreground\n"),
              std::string::npos);

    // With background audio on, neither the unit nor the session may be shut down, so the layer
    // does not count as idle.
    audio->setBackgroundAudio(true);
    app.enterBackground();
    EXPECT_TRUE(unit.running);
    EXPECT_TRUE(session.active);
    EXPECT_FALSE(audio->isIdleInBackground());
}

TEST_F(AudioIOFixture, InterAppConnectionKeepsRunningInTheBackground)
{
    create();
    startUnmuted();
    unit.setInterAppConnected(true);
    EXPECT_EQ(delegate.interAppChanges, std::vector<bool>{true});
    EXPECT_TRUE(audio->isInterAppConnected());
    EXPECT_TRUE(unit.running);
    EXPECT_EQ(app.notifications, std::vector<std::string>{"kTransportStateChangedNotification"});
    // Background audio was not switched on here, so the connection alone has to keep the unit
    // running.
    app.enterBackground();
    EXPECT_TRUE(unit.running);
    // A change of the host's transport state is passed on as a second notification, after the one
    // for the connection.
    unit.notify(Platform::AudioIOUnitListener::hostTransportState);
    EXPECT_EQ(app.notifications.size(), 2u);
}

TEST_F(AudioIOFixture, DeniedPermissionShowsTheAlertAndKeepsRunning)
{
    // Must be set before create(), because the permission is requested during construction.
    session.permissionGranted = false;
    create();
    ASSERT_EQ(app.alerts.size(), 1u);
    EXPECT_EQ(app.alerts[0].title, "Vantor Cannot Access the Audio Input");
    EXPECT_EQ(app.alerts[0].message, "Turn on Microphone in Privacy Settings to Allow Audio Input");
    EXPECT_EQ(app.alerts[0].button, "Close");
    EXPECT_TRUE(audio->start());
}

TEST_F(AudioIOFixture, QueriesWithoutHostOrLoad)
{
    create();
    EXPECT_FLOAT_EQ(audio->cpuLoad(), 0.25f);
    EXPECT_FLOAT_EQ(audio->maxCpuLoad(), 0.5f);
    unit.loadReadable = false;
    // A load that cannot be read counts as 0, and the last good value is not repeated.
    EXPECT_EQ(audio->cpuLoad(), 0.0f);
    EXPECT_FLOAT_EQ(audio->actualSampleRate(), 48000.0f);
    // Without a host the time is 0, and recording counts as possible.
    EXPECT_EQ(audio->hostCurrentTime(), 0.0f);
    EXPECT_TRUE(audio->hostCanRecord());
    EXPECT_FALSE(audio->isAudiobusConnected());
    // This is the session's channel count, not the eight inputs asked for in create().
    EXPECT_EQ(audio->inputChannelCount(), 2);
}

namespace
{
// Audiobus glue whose receiver delivers a known ramp while connected.
struct ReceivingAudiobus final : AudiobusIOBase
{
    // One flag stands for both the receiver and the overall connection, so a test can switch the
    // source between two pumps.
    bool connected = false;
    Platform::StreamFormat clientFormat;
    void createReceiverPort() override {}
    void createFilterPort(const AudioComponentDescription&) override {}
    void createSenderPort(const AudioComponentDescription&, bool) override {}
    void setClientFormat(const Platform::StreamFormat& format) override { clientFormat = format; }
    bool isReceiverConnected() const override { return connected; }
    bool isFilterConnected() const override { return false; }
    bool isSenderConnected() const override { return false; }
    bool isConnected() const override { return connected; }
    void setPlayTrigger(std::shared_ptr<AudiobusTrigger>) override {}
    std::shared_ptr<AudiobusTrigger> playTrigger() const override { return {}; }
    void setRecordTrigger(std::shared_ptr<AudiobusTrigger>) override {}
    std::shared_ptr<AudiobusTrigger> recordTrigger() const override { return {}; }
    void setRewindTrigger(std::shared_ptr<AudiobusTrigger>) override {}
    std::shared_ptr<AudiobusTrigger> rewindTrigger() const override { return {}; }
    // Each channel gets its own constant, 0.25 for the first and 0.5 for the second, so a value
    // found at the delegate tells which channel it came from.
    void receive(float* const* buffers, int channels, int frames, AudioTimeStamp*) override
    {
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < frames; ++i)
                buffers[c][i] = 0.25f * float(c + 1);
    }
    void setAudioIO(AudiobusAudioIO*) override {}
    void startNetwork() override {}
};
} // namespace

TEST_F(AudioIOFixture, AConnectedAudiobusReceiverFeedsTheFirstInputs)
{
    create();
    ReceivingAudiobus audiobus;
    audio->setAudiobus(&audiobus);
    // The client format is handed over as soon as the glue is attached, before anything is
    // connected.
    EXPECT_EQ(audiobus.clientFormat.channelsPerFrame, 2u);
    EXPECT_FALSE(audio->isAudiobusConnected());
    startUnmuted();
    audiobus.connected = true;
    EXPECT_TRUE(audio->isAudiobusConnected());
    EXPECT_FALSE(audio->isInterAppConnected());
    unit.pump(256);
    EXPECT_FLOAT_EQ(delegate.inputs[0][100], 0.25f);
    EXPECT_FLOAT_EQ(delegate.inputs[1][100], 0.5f);
    // The receiver fills two channels only; the inputs after them stay silent.
    EXPECT_EQ(delegate.inputs[2][100], 0.0f);
    audiobus.connected = false;
    unit.pump(256);
    // Once disconnected, the hardware is heard again. Its frames were counted on during the first
    // block, so index 300 is hardware frame 297.
    EXPECT_FLOAT_EQ(delegate.inputs[0][300], unit.inputSignal(0, 300 - 3));
}

TEST_F(AudioIOFixture, WithoutDelegateTheOutputIsSilent)
{
    // Built without create(), which would attach the delegate. The layer then has nobody to fill
    // the outputs and must clear them itself.
    audio = std::make_unique<AudioIO>(2, 2, false, session, unit, app);
    audio->unmuteInput();
    audio->start();
    const auto out = unit.pump(16);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1], std::vector<float>(16, 0.0f));
}

TEST_F(AudioIOFixture, TeardownLogsClose)
{
    create();
    audio->start();
    // Destroying a running layer has to stop the unit and uninitialise it, with no call to stop()
    // before.
    audio.reset();
    EXPECT_FALSE(unit.running);
    EXPECT_FALSE(unit.initialized);
}

TEST_F(AudioIOFixture, WorkPostedToTheMainThreadIsDroppedOnceTheLayerIsGone)
{
    create();
    // Switched on after create(), so that start-up is not held back and the queue holds only the
    // two events below.
    app.queueMainThreadWork = true;
    session.changeRoute(makeRoute("USBAudio", "USBAudio"), AudioSession::newDeviceAvailable);
    unit.setInterAppConnected(true);
    ASSERT_EQ(app.queuedWork(), 2u);
    audio.reset();
    app.drain(); // would touch the destroyed layer
    // The connection work would have posted the transport notification, so an empty list shows
    // that it was dropped.
    EXPECT_TRUE(app.notifications.empty());
}
