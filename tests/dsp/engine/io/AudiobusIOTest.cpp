/*
 * Drives AudiobusIO through a fake controller and a fake audio layer, so that port creation,
 * connection changes and triggers can be checked without a network. The controller keeps the ports
 * and triggers it is asked for, and the tests then flip flags on those stored objects and ask
 * AudiobusIO what it sees. Connection changes travel the other way: a test sets the controller's
 * flags, calls the stored handler and reads the calls that reached the audio layer. The fixture
 * gives ownership of the controller to AudiobusIO and keeps a raw pointer to it, so that pointer
 * is usable only while the AudiobusIO object lives.
 */
#include "dsp/engine/io/AudiobusIO.h"

#include "tests/dsp/engine/io/FakeAudioIO.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// One object plays all three port roles, so a single connected flag and a single format serve
// whichever interface AudiobusIO holds, and the controller can keep its ports in one vector.
struct FakePort : AudiobusReceiverPort, AudiobusFilterPort, AudiobusSenderPort
{
    bool isConnected() const override { return connected; }
    void setClientFormat(const Platform::StreamFormat& f) override { format = f; }
    void receive(float* const* buffers, int channels, int frames, AudioTimeStamp*) override
    {
        // Channel c is filled with c + 1, so the first buffer reads 1 and the second 2; a swapped
        // or skipped channel shows up in the values.
        for (int c = 0; c < channels; ++c)
            std::fill_n(buffers[c], frames, float(c + 1));
    }
    void setDerivedFromLiveAudioSource(bool d) override { derived = d; }

    std::string name;
    // Stays null for receiver ports, whose creation call passes no unit.
    Platform::AudioIOUnit* unit = nullptr;
    bool connected = false, derived = false;
    Platform::StreamFormat format;
};

class FakeController : public AudiobusController
{
public:
    std::shared_ptr<AudiobusReceiverPort> addAudioReceiverPort(const std::string& name,
                                                               const std::string&) override
    {
        return add(name, nullptr);
    }
    std::shared_ptr<AudiobusFilterPort> addAudioFilterPort(const std::string& name, const std::string&,
                                                           const AudioComponentDescription&,
                                                           Platform::AudioIOUnit* unit) override
    {
        return add(name, unit);
    }
    std::shared_ptr<AudiobusSenderPort> addAudioSenderPort(const std::string& name, const std::string&,
                                                           const AudioComponentDescription&,
                                                           Platform::AudioIOUnit* unit) override
    {
        return add(name, unit);
    }
    void addTrigger(std::shared_ptr<AudiobusTrigger> t) override { triggers.push_back(t); }
    bool audiobusConnected() const override { return abConnected; }
    bool connected() const override { return anyConnected; }
    void startNetworkCommunications() override { ++networkStarts; }
    void setConnectionsChangedHandler(std::function<void()> h) override { changed = std::move(h); }

    // Stores the port and returns the same shared object, so a flag set later through ports[i] is
    // seen by AudiobusIO. The index follows the order of creation, not the kind of port.
    std::shared_ptr<FakePort> add(const std::string& name, Platform::AudioIOUnit* unit)
    {
        auto p = std::make_shared<FakePort>();
        p->name = name;
        p->unit = unit;
        ports.push_back(p);
        return p;
    }

    std::vector<std::shared_ptr<FakePort>> ports;
    std::vector<std::shared_ptr<AudiobusTrigger>> triggers;
    bool abConnected = false, anyConnected = false;
    int networkStarts = 0;
    // A test calls this right after construction, so AudiobusIO must register its handler in its
    // constructor; calling an empty std::function throws std::bad_function_call.
    std::function<void()> changed;
};

class AudiobusIOTest : public ::testing::Test
{
protected:
    AudiobusIOTest()
    {
        // The raw pointer has to be taken before the move, which leaves c null.
        auto c = std::make_unique<FakeController>();
        controller = c.get();
        audiobus = std::make_unique<AudiobusIO>(std::move(c));
    }
    FakeController* controller;
    std::unique_ptr<AudiobusIO> audiobus;
    FakeAudioIO audio;
};
} // namespace

TEST_F(AudiobusIOTest, PortsAreCreatedWithTheAudioLayersUnitAndFormat)
{
    // The value 9 is produced by neither the fake port nor silence, so finding it afterwards
    // proves that the buffers were left alone.
    float a[4] = {9, 9, 9, 9}, b[4] = {9, 9, 9, 9};
    float* buffers[2] = {a, b};
    EXPECT_FALSE(audiobus->isReceiverConnected());
    audiobus->receive(buffers, 2, 4, nullptr);
    EXPECT_EQ(a[0], 9.0f) << "no receiver port: the layer renders its own input";

    // The fake layer answers this call by handing its output format back through setClientFormat,
    // which is why clientFormat() is already set before any port exists.
    audiobus->setAudioIO(&audio);
    EXPECT_EQ(audio.audiobus, audiobus.get());
    EXPECT_EQ(audiobus->clientFormat(), audio.outputFormat);
    const AudioComponentDescription generator{fourCharCode("aurg"), 0, 0, 0, 0};
    // Sender, filter and receiver are created in this order, which makes them ports[0], ports[1]
    // and ports[2] below.
    audiobus->createSenderPort(generator, true);
    audiobus->createFilterPort({fourCharCode("aurx"), 0, 0, 0, 0});
    audiobus->createReceiverPort();
    ASSERT_EQ(controller->ports.size(), 3u);
    EXPECT_EQ(controller->ports[0]->name, "Audio Output");
    EXPECT_TRUE(controller->ports[0]->derived);
    EXPECT_EQ(controller->ports[1]->name, "Audio Effect");
    EXPECT_EQ(controller->ports[1]->unit, audio.remoteIOUnit());
    EXPECT_EQ(controller->ports[2]->name, "Audio Input");
    EXPECT_EQ(controller->ports[2]->format, audio.outputFormat);

    // A format set after the receiver port was created must still reach that port, so the test
    // changes one field and looks for the new value there.
    Platform::StreamFormat mono = audio.outputFormat;
    mono.channelsPerFrame = 1;
    audiobus->setClientFormat(mono);
    EXPECT_EQ(controller->ports[2]->format, mono);

    // Only the receiver and the filter are connected; the sender stays off to show that each query
    // reads its own port.
    controller->ports[2]->connected = true;
    controller->ports[1]->connected = true;
    EXPECT_TRUE(audiobus->isReceiverConnected());
    EXPECT_TRUE(audiobus->isFilterConnected());
    EXPECT_FALSE(audiobus->isSenderConnected());
    audiobus->receive(buffers, 2, 4, nullptr);
    EXPECT_EQ(a[3], 1.0f);
    EXPECT_EQ(b[0], 2.0f);
}

TEST_F(AudiobusIOTest, ConnectionChangesStartOrStopTheAudioLayer)
{
    // With no audio layer set, the handler must return without reaching for one.
    controller->changed();
    EXPECT_TRUE(audio.calls.empty()) << "no audio layer yet";
    audiobus->setAudioIO(&audio);
    // Connected while idle in the background starts the layer, disconnected while idle stops it,
    // and disconnected while not idle only notifies. Where there is a start or stop, it comes
    // before the notification.
    const struct
    {
        bool connected, idle;
        std::vector<std::string> calls;
    } cases[] = {
        {true, true, {"start", "notify"}}, {false, true, {"stop", "notify"}}, {false, false, {"notify"}}};
    for (const auto& c : cases)
    {
        controller->anyConnected = c.connected;
        audio.idleInBackground = c.idle;
        // Cleared on each pass, so the comparison covers this row's calls alone.
        audio.calls.clear();
        controller->changed();
        EXPECT_EQ(audio.calls, c.calls);
    }
    controller->abConnected = true;
    EXPECT_TRUE(audiobus->isConnected());
    audiobus->startNetwork();
    EXPECT_EQ(controller->networkStarts, 1);
}

TEST_F(AudiobusIOTest, TriggersAreRegisteredAndKept)
{
    int rewinds = 0;
    auto play = std::make_shared<AudiobusTrigger>(2, nullptr);
    auto record = std::make_shared<AudiobusTrigger>(1, nullptr);
    // Only this trigger has an action, since it is the only one pressed; the other two are just
    // compared by pointer.
    auto rewind = std::make_shared<AudiobusTrigger>(3, [&] { ++rewinds; });
    audiobus->setPlayTrigger(play);
    audiobus->setRecordTrigger(record);
    audiobus->setRewindTrigger(rewind);
    EXPECT_EQ(audiobus->playTrigger(), play);
    EXPECT_EQ(audiobus->recordTrigger(), record);
    EXPECT_EQ(audiobus->rewindTrigger(), rewind);
    EXPECT_EQ(controller->triggers.size(), 3u);
    audiobus->rewindTrigger()->press();
    EXPECT_EQ(rewinds, 1);
}

TEST(AudiobusIOWithoutNetwork, NothingIsEverConnected)
{
    // Built from a string instead of a controller. Creating all three ports must be accepted here,
    // yet none of them may report a connection.
    AudiobusIO audiobus(std::string("key from configuration"));
    FakeAudioIO audio;
    audiobus.setAudioIO(&audio);
    audiobus.createReceiverPort();
    audiobus.createFilterPort({});
    audiobus.createSenderPort({}, true);
    EXPECT_FALSE(audiobus.isConnected());
    EXPECT_FALSE(audiobus.isReceiverConnected());
    EXPECT_FALSE(audiobus.isFilterConnected());
    EXPECT_FALSE(audiobus.isSenderConnected());
}
