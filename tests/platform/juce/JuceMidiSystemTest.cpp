#include "platform/services/MidiSystem.h"

#include <gtest/gtest.h>

// Whatever MIDI this machine has (often none): listing, describing and connecting never fail hard,
// and references stay the same from one listing to the next.
TEST(JuceMidiSystem, ListsTheSameSourcesTwiceAndRefusesUnknownEndpoints)
{
    const auto midi = Platform::makeSystemMidi();
    const auto first = midi->sources();
    EXPECT_EQ(midi->sources(), first);
    for (const auto ref : first)
        EXPECT_TRUE(midi->describe(ref).has_value());
    EXPECT_FALSE(midi->describe(0xFFFFFFF0u).has_value());
    midi->openInputPort([](const Platform::MidiPacket&, void*, void*) {}, nullptr);
    EXPECT_FALSE(midi->connectSource(0xFFFFFFF0u, nullptr));
    midi->disconnectSource(0xFFFFFFF0u);
}
