/*
 * Tests how MidiBinding turns raw MIDI bytes and footswitch presses into reports, commands and
 * stored XML. Packets played into FakeMidi wait in the binding until dispatchQueuedMessages runs,
 * which passes controls, parameter values and system exclusive messages to the Reports delegate.
 * Learned commands take a further step through the main queue and arrive when that is drained.
 * Associations live in two separate lists, one for MIDI and one for the foot controller, and the
 * tests call apply after adding to them before they dispatch.
 */
#include "controllers/MidiBinding.h"

#include "platform/base/XmlUtils.h"
#include "tests/controllers/BindingReports.h"
#include "tests/controllers/FakeMidi.h"
#include "tests/dsp/engine/RealTimeGuard.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace
{
constexpr Platform::MIDIEndpointRef source = 5;

struct Binding : ::testing::Test
{
    Binding()
    {
        // The endpoint has to exist before setupChanged, which connects it; playing into an
        // unconnected source would throw.
        midi.endpoints[source] = {.endpointName = "Keys"};
        binding.setupChanged();
        binding.setDelegate(&reports);
    }
    // Plays the packets, then drains them as the audio thread does, under the real-time guard.
    std::vector<Reports::Report> play(const std::vector<std::vector<uint8_t>>& packets)
    {
        for (const auto& packet : packets)
            midi.play(source, packet);
        // The guard starts after the packets are played, so the allocations of the test and the
        // fake stay out of its counts and only the dispatch is measured.
        RealTimeGuard guard;
        binding.dispatchQueuedMessages();
        EXPECT_EQ(guard.allocations(), 0);
        EXPECT_EQ(guard.mutexLocks(), 0);
        return reports.taken();
    }
    FakeMidi midi;
    // Declared after midi, whose address it takes, so the fake is constructed first and destroyed
    // last.
    MidiBinding binding{8, &midi};
    Reports reports;
};
using R = Reports::Report;
} // namespace

TEST_F(Binding, SplitsPacketsIntoMessagesAndReportsControlsAndSystemExclusive)
{
    binding.add(MidiBinding::midiSource, {.parameter = {Section(2), ParamId(5)}, .control = 7});
    binding.add(MidiBinding::midiSource, {.parameter = {Section(6), ParamId(1)}, .control = 7});
    binding.add(MidiBinding::midiSource, {.parameter = {Section(3), ParamId(0)}, .control = 9});
    binding.apply();
    struct Case
    {
        const char* what;
        int channel;
        std::vector<std::vector<uint8_t>> packets;
        std::vector<R> reports;
    };
    // Channel 16 hears both 0xB0 and 0xB3, so it accepts controls whatever channel they came on,
    // while 2 lets only 0xB2 through. A value is scaled by 127, so 127 reports 1.0. With running
    // status, 0xB0, 9, 0, 8, 64 holds two control changes, the second without a status byte. A
    // system exclusive report gives its total size and its first and last byte: 5, 0xF0 and 0xF7
    // for the message split over two packets.
    const Case cases[] = {
        {"a bound control: every association", 16, {{0xB3, 7, 127}},
         {{'c', 7, 127}, {'p', 7, 2, 5, 1.0f}, {'p', 7, 6, 1, 1.0f}}},
        {"an unbound control", 16, {{0xB0, 8, 10}}, {{'c', 8, 10}}},
        {"running status", 16, {{0xB0, 9, 0, 8, 64}}, {{'c', 9, 0}, {'p', 9, 3, 0, 0.0f}, {'c', 8, 64}}},
        {"another channel", 2, {{0xB0, 8, 10}, {0xB2, 8, 11}}, {{'c', 8, 11}}},
        {"notes and clocks pass by", 16, {{0x90, 60, 100, 0xF8, 0xB0, 8, 1}}, {{'c', 8, 1}}},
        {"system exclusive over two packets", 16, {{0xF0, 0x7D, 1}, {2, 0xF7}}, {{'s', 5, 0xF0, 0xF7}}},
        {"system exclusive cut short", 16, {{0xF0, 0x7D, 0xB0, 8, 2}}, {{'c', 8, 2}}},
    };
    for (const Case& c : cases)
    {
        binding.setReceiveChannel(c.channel);
        EXPECT_EQ(play(c.packets), c.reports) << c.what;
    }
    std::vector<uint8_t> tooLong(MidiBinding::longestMessage + 1, 0x10);
    tooLong.front() = 0xF0;
    tooLong.back() = 0xF7;
    EXPECT_TRUE(play({tooLong}).empty()) << "longer than the queue's room: dropped";
}

TEST_F(Binding, FootswitchesAreHeardOnlyWhileEnabledAndOnlyByTheirOwnList)
{
    binding.add(MidiBinding::footControllerSource, {.parameter = {Section(1), ParamId(4)}, .control = 2});
    binding.add(MidiBinding::midiSource, {.parameter = {Section(0), ParamId(3)}, .control = 2});
    binding.apply();
    binding.queueFootswitch(2, 127);
    // Playing no packets still drains the queue, which holds the footswitch press. Control 2 is in
    // both lists, yet only the foot controller's parameter moves, and no control change is
    // reported.
    EXPECT_EQ(play({}), (std::vector<R>{{'p', 2, 1, 4, 1.0f}}));
    binding.setFootControllerEnabled(false);
    binding.queueFootswitch(2, 0);
    EXPECT_TRUE(play({}).empty());
}

TEST_F(Binding, ALearnedCommandFiresOnceAtFullValueUntilItsControlDrops)
{
    // Static, so that the handler can reach it without capturing anything.
    static std::vector<int> fired;
    fired.clear();
    binding.setCommandHandler([](const Platform::MainEvent& e) { fired.push_back(e.values[0]); });
    binding.setCommandControl(2, 30);
    binding.setCommandControl(8, 30);
    // Clears events left in the shared main queue, so that only this test's commands are counted
    // below.
    Platform::MainQueue::main().drain();
    play({{0xB0, 30, 127}, {0xB0, 30, 127}, {0xB0, 30, 126}, {0xB0, 30, 127}, {0xB0, 31, 127}});
    EXPECT_TRUE(fired.empty()) << "the commands wait for the main thread";
    Platform::MainQueue::main().drain();
    // The first 127 fires commands 2 and 8, which share control 30. The repeated 127 fires
    // nothing, the 126 arms them again, and the next 127 fires both once more. Control 31 has no
    // command.
    EXPECT_EQ(fired, (std::vector<int>{2, 8, 2, 8}));
}

TEST_F(Binding, KeepsBothListsThroughAPresetAndSwapsSections)
{
    binding.add(MidiBinding::midiSource, {.parameter = {Section(0), ParamId(5)}, .control = 20});
    binding.add(MidiBinding::midiSource, {.parameter = {Section(3), ParamId(1)}, .control = 11});
    binding.add(MidiBinding::footControllerSource, {.parameter = {Section(3), ParamId(5)}, .control = 3});
    // Entries of section 0 move to section 3 and the reverse, in both lists; parameters and
    // controls stay as they were.
    binding.swapSections(0, 3);
    XmlUtils::Node preset("singlepreset");
    binding.writeXml(preset);
    // The stored format, which presets and stored bindings share.
    const auto association = [](int section, int parameter, int control)
    {
        return "<association><section>" + std::to_string(section) + "</section><parameter>" +
               std::to_string(parameter) + "</parameter><command>176</command><control>" +
               std::to_string(control) + "</control></association>";
    };
    EXPECT_EQ(preset.toString(), "<singlepreset><midibindings><associations>" + association(3, 5, 20) +
                                     association(0, 1, 11) + "</associations><skyPlankassociations>" +
                                     association(0, 5, 3) +
                                     "</skyPlankassociations></midibindings></singlepreset>");
    const auto tree = XmlUtils::parse(preset.toString());
    ASSERT_TRUE(tree);
    MidiBinding reread(8, nullptr);
    // This entry must be gone after readXml, which replaces the lists rather than adding to them.
    reread.add(MidiBinding::midiSource, {.parameter = {Section(7), ParamId(7)}, .control = 7});
    reread.readXml(*tree);
    using E = MidiBinding::Entry;
    // The stored command 176 is 0xB0, the control change status.
    EXPECT_EQ(reread.entries(MidiBinding::midiSource),
              (std::vector<E>{{{Section(3), ParamId(5)}, 0xB0, 20}, {{Section(0), ParamId(1)}, 0xB0, 11}}));
    EXPECT_EQ(reread.entries(MidiBinding::footControllerSource),
              (std::vector<E>{{{Section(0), ParamId(5)}, 0xB0, 3}}));
    reread.readXml(XmlUtils::Node("singlepreset"));
    EXPECT_TRUE(reread.entries(MidiBinding::midiSource).empty()) << "a preset without bindings has none";
    // The capacity holds.
    MidiBinding small(1, nullptr);
    // Room for one entry: the first add is taken, and the second is refused with false.
    EXPECT_TRUE(small.add(0, {}));
    EXPECT_FALSE(small.add(0, {}));
}
