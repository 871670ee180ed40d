/*
 * Runs CoreMIDIEngine against the in-memory FakeMidi, so connections and packets are checked
 * without real devices. Endpoints put into the fake before the engine is built are picked up by
 * its constructor; later changes count only after setupChanged. A packet played into the fake goes
 * through the engine's read callback to the Recorder, which keeps the source's name and the bytes
 * for comparison. The display name rules are tested on their own, without an engine.
 */
#include "controllers/CoreMIDIEngine.h"

#include "tests/controllers/FakeMidi.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
struct Recorder final : MIDIInputDelegate
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> received;
    void midiReceived(const Platform::MidiPacket& packet, const MIDISource& source) override
    {
        // The bytes are copied into a vector of the recorder's own, so the checks can read them
        // after the callback has returned.
        received.emplace_back(source.name(), std::vector<uint8_t>(packet.bytes.begin(), packet.bytes.end()));
    }
};
} // namespace

TEST(MIDIConnection, NamesFromDeviceAndEndpoint)
{
    const struct
    {
        std::string device, endpoint, shown;
    } cases[] = {
        {"Pedalboard", "Port 1", "Pedalboard Port 1"},
        {"Keys", "KEYS", "KEYS"}, // equal ignoring case: the endpoint's own
        {"", "Port 1", "Port 1"},
        {"Pedalboard", "", "Pedalboard"},
        {"", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MIDIConnection::displayNameOf(c.device, c.endpoint), c.shown) << c.device << "/" << c.endpoint;

    // Long names are cut to 63 bytes each, never inside a character.
    const std::string longName = std::string(62, 'a') + "\xC3\xA9" + "tail"; // 'é' straddles byte 63
    const std::string shown = MIDIConnection::displayNameOf("", longName);
    // The two bytes of the accented letter are the 63rd and 64th, so a plain cut at 63 would keep
    // half of it. The cut backs up to 62 bytes instead.
    EXPECT_EQ(shown, std::string(62, 'a'));
}

TEST(CoreMIDIEngine, ConnectsEverySourceAndHandsItsPacketsOnWithTheSource)
{
    FakeMidi midi;
    midi.endpoints[7] = {.deviceName = "Board", .endpointName = "In", .uniqueId = 42};
    midi.endpoints[9] = {.endpointName = "Keys", .uniqueId = -5, .networkSession = true};
    CoreMIDIEngine engine(midi, true, false);
    Recorder recorder;
    engine.setInputDelegate(&recorder);

    // An assertion rather than an expectation, because the next lines index the list. The fake
    // lists its endpoints in ascending order, hence 7 at index 0 and 9 at index 1.
    ASSERT_EQ(engine.connectedSources().size(), 2u);
    const MIDISource& first = *engine.connectedSources()[0];
    EXPECT_EQ(first.owner(), &engine);
    EXPECT_EQ(first.endpoint(), 7u);
    EXPECT_EQ(first.name(), "Board In");
    EXPECT_EQ(first.uniqueId(), 42);
    EXPECT_TRUE(engine.connectedSources()[1]->isNetworkSession());

    midi.play(9, {0x90, 60, 100});
    ASSERT_EQ(recorder.received.size(), 1u);
    EXPECT_EQ(recorder.received[0].first, "Keys");
    EXPECT_EQ(recorder.received[0].second, (std::vector<uint8_t>{0x90, 60, 100}));

    // A source that appears is connected, one that goes is let go; a disconnect by endpoint too.
    midi.endpoints.erase(7);
    midi.endpoints[11] = {.endpointName = "New"};
    engine.setupChanged();
    // Still two: 7 went, 11 came and 9 stayed.
    ASSERT_EQ(engine.connectedSources().size(), 2u);
    EXPECT_EQ(midi.connected.count(7), 0u);
    EXPECT_EQ(midi.connected.count(11), 1u);
    engine.disconnectSource(9);
    EXPECT_EQ(engine.connectedSources().size(), 1u);
    EXPECT_EQ(midi.connected.count(9), 0u);
}

TEST(CoreMIDIEngine, WithoutMidiInputItConnectsNothing)
{
    FakeMidi midi;
    midi.endpoints[1] = {.endpointName = "In"};
    CoreMIDIEngine engine(midi, false, true);
    EXPECT_FALSE(midi.portOpen);
    EXPECT_TRUE(engine.connectedSources().empty());
    engine.setupChanged();
    EXPECT_TRUE(midi.connected.empty());
}
