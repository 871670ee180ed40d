/*
 * Exercises the inter-app host wrapper, the engine on top of it and the time formatter against a
 * fake port that plays the host application. A test sets transport values on the port, and
 * InterAppAudioHost fetches them through C-style callbacks that carry the port as their user
 * pointer. Setting port.connected alone changes nothing in the wrapper; connectionPropertyChanged
 * has to follow, which is what connect() does. Results come back by three routes: return values,
 * events at the delegate and posted notification names.
 */
#include "dsp/engine/io/InterAppAudioEngine.h"
#include "dsp/engine/io/InterAppAudioHost.h"
#include "dsp/engine/io/InterAppAudioSampleTime.h"

#include "tests/dsp/engine/io/FakeAudioIO.h"

#include <gtest/gtest.h>

namespace
{
// A host that can be connected and whose transport the test sets.
class FakeHostPort : public InterAppAudioHostPort
{
public:
    void publish(const AudioComponentDescription& d, const std::string& name, uint32_t version) override
    {
        published.push_back(std::to_string(d.componentType) + " " + name + " " + std::to_string(version));
    }
    void setMidiEventCallback(MidiEvent callback) override { midi = std::move(callback); }
    bool isConnected() const override { return connected; }
    // On refusal the output is left untouched, so the caller must go by the return value. The
    // const_cast is needed because this method is const while the callbacks take a plain void
    // pointer. One callback slot is deliberately null.
    bool hostCallbacks(Platform::InterAppHostCallbacks& out) const override
    {
        if (!givesCallbacks) return false;
        out = {const_cast<FakeHostPort*>(this), &beatAndTempo, &musicalTime, nullptr, &transport};
        return true;
    }
    void sendRemoteControlEvent(uint32_t event) override { sent.push_back(event); }
    bool peerURL(std::string& url) const override
    {
        // The text is written even without a connection; only the return value says whether there
        // is a peer.
        url = "host://open";
        return connected;
    }
    std::optional<HostIconImage> hostIcon(double) const override { return icon; }

    // Values are stored before the status is returned, even when that status signals failure. A
    // caller that ignores the status would pick up these numbers, and the failure tests rely on
    // that to catch it.
    static int32_t beatAndTempo(void* user, double* beat, double* tempo)
    {
        auto* self = static_cast<FakeHostPort*>(user);
        *beat = self->beat;
        *tempo = self->tempo;
        return self->fails;
    }
    // 7, 8 and 13 all differ from the neutral answers 4, 4 and 4.0, so a test can tell a real
    // reading from a fallback.
    static int32_t musicalTime(void* user, uint32_t*, float* numerator, uint32_t* denominator,
                               double* downBeat)
    {
        auto* self = static_cast<FakeHostPort*>(user);
        *numerator = 7.0f;
        *denominator = 8;
        *downBeat = 13.0;
        return self->fails;
    }
    // Cycling from beat 4 to beat 8 is reported on each call; only playing, recording and the
    // sample position follow the fields.
    static int32_t transport(void* user, bool* playing, bool* recording, bool* changed, double* sample,
                             bool* cycling, double* start, double* end)
    {
        auto* self = static_cast<FakeHostPort*>(user);
        *playing = self->playing;
        *recording = self->recording;
        *changed = true;
        *sample = self->sample;
        *cycling = true;
        *start = 4.0;
        *end = 8.0;
        return self->fails;
    }

    bool connected = false, givesCallbacks = true, playing = false, recording = false;
    // Returned by all three callbacks. Zero means success, and the tests use both -50 and 1 as
    // failures.
    int32_t fails = 0;
    double beat = 3.5, tempo = 128.0, sample = 0.0;
    std::vector<std::string> published;
    std::vector<uint32_t> sent;
    MidiEvent midi;
    std::optional<HostIconImage> icon;
};

class InterAppAudioTest : public ::testing::Test
{
protected:
    InterAppAudioTest()
    {
        audio.setDelegate(&delegate);
        // Keeps the names as strings, in posting order, instead of sending real notifications.
        host.setPoster([this](Platform::NotificationName name) { posted.emplace_back(name.text()); });
    }

    // The flag must be set first, because the host reads the port's state during the call. The
    // callback counts how often the host asks for a reconfiguration.
    void connect()
    {
        port.connected = true;
        host.connectionPropertyChanged([this] { ++reconfigured; });
    }

    FakeAudioIO audio;
    RecordingDelegate delegate;
    FakeHostPort port;
    // Holds on to port and audio, so both are declared before it and are destroyed after it.
    InterAppAudioHost host{port, audio};
    std::vector<std::string> posted;
    int reconfigured = 0;
};
} // namespace

TEST(FormatSampleTime, MinutesSecondsHoursAndMilliseconds)
{
    // 3725.5 s is 1 h 2 min 5.5 s, and the hour appears only when there is one, padded with a
    // space. Milliseconds are rounded: 24 samples at 48000 Hz are 0.5 ms and show as .001, while
    // 44083 samples at 44100 Hz are 999.6 ms and must carry into the seconds, giving 00:01.000. A
    // rate of 0 gives 00:00 instead of a division by zero.
    const struct
    {
        uint64_t samples;
        bool ms;
        double rate;
        const char* text;
    } cases[] = {{0, false, 44100, "00:00"},
                 {0, true, 44100, "00:00.000"},
                 {44100 * 65, false, 44100, "01:05"},
                 {uint64_t(44100 * 3725.5), true, 44100, " 1:02:05.500"},
                 {uint64_t(44100 * 3725.5), false, 44100, " 1:02:05"},
                 {48000 * 600 + 24, true, 48000, "10:00.001"},
                 {44083, true, 44100, "00:01.000"},
                 {1000, false, 0, "00:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(formatSampleTime(c.samples, c.ms, c.rate), c.text) << c.samples;
}

TEST_F(InterAppAudioTest, WithoutAHostQueriesAreNeutral)
{
    EXPECT_FALSE(host.isInterAppConnected());
    // A tempo of -1 means that none is known; the time signature falls back to 4/4.
    EXPECT_FLOAT_EQ(host.hostTempo(), -1.0f);
    EXPECT_EQ(host.hostTimeSignatureNumerator(), 4);
    EXPECT_EQ(host.hostTimeSignatureDenominator(), 4);
    EXPECT_DOUBLE_EQ(host.hostCurrentMeasureDownBeat(), 4.0);
    EXPECT_DOUBLE_EQ(host.hostCurrentBeat(), 0.0);
    EXPECT_EQ(host.hostPlayTimeString(), "00:00");
    EXPECT_FALSE(host.hostIcon());

    // An engine without a host object must give the same neutral answers without following a null
    // pointer.
    InterAppAudioEngine none;
    EXPECT_FALSE(none.isConnected());
    EXPECT_DOUBLE_EQ(none.getHostTempo(), -1.0);
    EXPECT_EQ(none.getHostNumerator(), 4);

    // Uses the port from the library's own factory in place of the fake. It reports no connection,
    // so the flag does not change and the callback must not run.
    auto platform = makeInterAppAudioHostPort();
    InterAppAudioHost unconnected(*platform, audio);
    unconnected.connectionPropertyChanged([this] { ++reconfigured; });
    EXPECT_FALSE(unconnected.isInterAppConnected());
    EXPECT_EQ(reconfigured, 0);
}

TEST_F(InterAppAudioTest, ConnectionChangeReconfiguresOnceAndAlwaysReports)
{
    connect();
    EXPECT_EQ(reconfigured, 1);
    EXPECT_TRUE(host.isInterAppConnected());
    EXPECT_FLOAT_EQ(host.hostTempo(), 128.0f);
    EXPECT_DOUBLE_EQ(host.hostCurrentBeat(), 3.5);
    EXPECT_EQ(host.hostTimeSignatureNumerator(), 7);
    EXPECT_EQ(host.hostTimeSignatureDenominator(), 8);
    EXPECT_DOUBLE_EQ(host.hostCurrentMeasureDownBeat(), 13.0);

    // The connection is the same as before, so no reconfiguration is due, but the delegate and the
    // notification still get their report. That is why three calls give three events and only two
    // reconfigurations.
    host.connectionPropertyChanged([this] { ++reconfigured; });
    EXPECT_EQ(reconfigured, 1) << "flag unchanged";
    port.connected = false;
    host.connectionPropertyChanged([this] { ++reconfigured; });
    EXPECT_EQ(reconfigured, 2);
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"connected", "connected", "disconnected"}));
    EXPECT_EQ(posted, std::vector<std::string>(3, "kTransportStateChangedNotification"));

    // The fake still writes 128 and 7 on failure, so getting -1 and 4 proves that the status is
    // checked.
    port.fails = -50;
    connect();
    EXPECT_FLOAT_EQ(host.hostTempo(), -1.0f) << "a failing host call gives the neutral value";
    EXPECT_EQ(host.hostTimeSignatureNumerator(), 4);
}

TEST_F(InterAppAudioTest, AudiobusHidesTheConnection)
{
    connect();
    // The port remains connected; the audio layer's Audiobus flag alone makes both the host and
    // the engine answer no.
    audio.audiobusConnected = true;
    EXPECT_FALSE(host.isInterAppConnected());
    InterAppAudioEngine engine(&host);
    EXPECT_FALSE(engine.isHostConnected());
    EXPECT_FALSE(engine.canPlay());
}

TEST_F(InterAppAudioTest, TransportStateIsRefreshedAndKeptOnFailure)
{
    connect();
    port.playing = true;
    port.recording = true;
    // The position is in samples and is divided by the audio layer's rate: 44100 x 65 samples at
    // 44100 Hz are 65 s.
    port.sample = 44100.0 * 65;
    host.hostTransportStateChanged();
    EXPECT_TRUE(host.isHostPlaying());
    EXPECT_TRUE(host.isHostRecording());
    EXPECT_FALSE(host.hostCanRecord());
    EXPECT_TRUE(host.isHostCycling());
    EXPECT_DOUBLE_EQ(host.hostCycleEndBeat(), 8.0);
    EXPECT_FLOAT_EQ(host.hostCurrentTime(), 65.0f);

    port.sample = 44100.0 * 70;
    // No state change was announced, so the new position shows that asking for the time string
    // refreshes the transport by itself.
    EXPECT_EQ(host.hostPlayTimeString(), "01:10");
    // The failing callback now writes playing = false and position 0, yet the last good state has
    // to survive.
    port.fails = 1;
    port.playing = false;
    port.sample = 0.0;
    EXPECT_EQ(host.hostPlayTimeString(), "01:10");
    EXPECT_TRUE(host.isHostPlaying());

    port.givesCallbacks = false;
    port.connected = false;
    // The flag does change here, so this also requires that an empty reconfiguration callback is
    // accepted.
    host.connectionPropertyChanged(nullptr);
    connect();
    // The callbacks would succeed again and report a stopped transport, but the port no longer
    // hands them out, so the earlier playing state must remain.
    port.fails = 0;
    host.refreshHostTransportState();
    EXPECT_TRUE(host.isHostPlaying()) << "no callbacks: the state stays";
}

TEST_F(InterAppAudioTest, EngineDrivesTheHostTransport)
{
    connect();
    InterAppAudioEngine engine(&host);
    std::vector<const void*> objects;
    // The engine's poster also receives the sending object, which must be the engine and not the
    // host.
    engine.setPoster(
        [&](Platform::NotificationName name, const void* object)
        {
            EXPECT_EQ(name.text(), "kTransportStateChangedNotification");
            objects.push_back(object);
        });
    engine.togglePlay();
    engine.toggleRecord();
    engine.rewind();
    // Play, record and rewind reach the port as events 1, 2 and 3, in the order of the calls, with
    // one notification for each.
    EXPECT_EQ(port.sent, (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(objects, std::vector<const void*>(3, &engine));
    EXPECT_TRUE(engine.canRecord());
    port.playing = true;
    // Asking for the time re-reads the transport, so the new playing flag is known before
    // canRecord() is asked again.
    EXPECT_EQ(engine.getPlayTimeString(), "00:00");
    EXPECT_FALSE(engine.canRecord()) << "the host plays";
    EXPECT_DOUBLE_EQ(engine.getHostTempo(), 128.0);
}

TEST_F(InterAppAudioTest, PublishingForwardsMidiAndTheHostOpensAndShowsItsIcon)
{
    const AudioComponentDescription descriptions[] = {
        {fourCharCode("aurx"), fourCharCode("vnfu"), fourCharCode("qnv_"), 0, 0},
        {fourCharCode("aurg"), fourCharCode("vnfu"), fourCharCode("qnv_"), 0, 0}};
    // Each description is published separately under the same name, and the version arrives as 0.
    host.publishInterApp(descriptions, 2, "Vantor");
    ASSERT_EQ(port.published.size(), 2u);
    EXPECT_EQ(port.published[1], std::to_string(fourCharCode("aurg")) + " Vantor 0");
    ASSERT_TRUE(port.midi);
    // Plays the part of a host sending a MIDI event: it must pass from the port's callback through
    // the host wrapper to the audio layer's delegate with all four values intact.
    port.midi(0x90, 60, 100, 12);
    EXPECT_EQ(delegate.events, std::vector<std::string>{"midi 144 60 100 12"});

    std::vector<std::string> opened;
    host.setUrlOpener([&](const std::string& url) { opened.push_back(url); });
    host.gotoHost();
    EXPECT_TRUE(opened.empty()) << "no peer without a host";
    connect();
    host.gotoHost();
    EXPECT_EQ(opened, std::vector<std::string>{"host://open"});

    // The four pixels have different values, so the first and last pixel of the enlarged icon show
    // that its corners stayed in place. With a device scale of 2.0 the 2-pixel width becomes 82.
    port.icon = HostIconImage{2, 2, 1.0, {1, 2, 3, 4}};
    host.setDeviceScale(2.0);
    const auto icon = host.hostIcon();
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width, 82);
    EXPECT_EQ(icon->pixels.front(), 1u);
    EXPECT_EQ(icon->pixels.back(), 4u);
}
