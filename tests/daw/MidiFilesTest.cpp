/*
 * Checks how MIDI files are recognised, read, written, split and copied. The reading tests take
 * their input from writeFile, which builds files with JUCE's own writer, so the reader is tested
 * apart from writeMidiFile; a later test then sends times through both. Times in a file are ticks,
 * and the reader turns them into seconds or beats with the file's tempo and adds a tempo event of
 * its own at time zero.
 */
#include "daw/MidiFiles.h"
#include "tests/daw/DawTestSupport.h"

using namespace QN::DAW::MIDI;

namespace
{
class MidiFilesTest : public DawTest
{
protected:
    // A type-1 file at `ppq` with a note on at `onTick` and off at `offTick`, and a tempo event when `tempo`.
    juce::File writeFile(const char* name, int ppq, int onTick, int offTick, int microsPerQuarter)
    {
        // Times put into this track are ticks, not seconds, because JUCE writes timestamps to the
        // file as they stand.
        juce::MidiMessageSequence track;
        // A value of zero leaves the tempo event out, which makes a file with no tempo of its own.
        if (microsPerQuarter > 0) track.addEvent(juce::MidiMessage::tempoMetaEvent(microsPerQuarter), 0.0);
        track.addEvent(juce::MidiMessage::noteOn(1, 60, 0.5f), onTick);
        track.addEvent(juce::MidiMessage::noteOff(1, 60), offTick);
        juce::MidiFile midi;
        midi.setTicksPerQuarterNote(ppq);
        midi.addTrack(track);
        const auto file = folder.getChildFile(name);
        // The stream adds to the end of a file that already exists, so each call needs a new name.
        // It is flushed when it goes out of scope, before the caller reads the file.
        juce::FileOutputStream out(file);
        EXPECT_TRUE(midi.writeTo(out, 1));
        return file;
    }

    static double noteOnTime(const juce::MidiMessageSequence& sequence)
    {
        // Gives the first note on, or -1 when there is none, which matches no time the tests
        // expect.
        for (const auto* event : sequence)
            if (event->message.isNoteOn()) return event->message.getTimeStamp();
        return -1.0;
    }

    static int tempoEventsAtZero(const juce::MidiMessageSequence& sequence, int micros)
    {
        // The tempo is compared in whole microseconds, since the event gives seconds as a double:
        // 0.5 s becomes 500000.
        int found = 0;
        for (const auto* event : sequence)
            if (event->message.isTempoMetaEvent() && event->message.getTimeStamp() == 0.0 &&
                std::lround(event->message.getTempoSecondsPerQuarterNote() * 1e6) == micros)
                ++found;
        return found;
    }
};

TEST_F(MidiFilesTest, OnlyTheFourExactExtensionsAreMidiFiles)
{
    const struct
    {
        const char* name;
        bool midi;
    } cases[] = {{"a.mid", true},   {"a.midi", true}, {"a.MID", true}, {"a.MIDI", true},
                 {"a.Mid", false},  {"a.mId", false}, {"a.wav", false}, {"mid", false}};
    for (const auto& c : cases)
        EXPECT_EQ(isMidiFile(folder.getChildFile(c.name)), c.midi) << c.name;
    // A name with the wrong extension gives null, unlike damaged content under a good name, which
    // still gives a sequence in the next test.
    EXPECT_EQ(readMidiFile(folder.getChildFile("a.Mid"), false), nullptr);
}

TEST_F(MidiFilesTest, ReadingTimesEventsAtTheLastTempoInSecondsOrBeats)
{
    // 480 ticks per quarter, note on at beat 2; at 0.5 s per quarter (120 bpm) that is 1 s.
    const auto timed = writeFile("timed.mid", 480, 960, 1200, 500000);
    const auto seconds = readMidiFile(timed, false);
    ASSERT_NE(seconds, nullptr);
    EXPECT_DOUBLE_EQ(noteOnTime(*seconds), 1.0);
    EXPECT_EQ(tempoEventsAtZero(*seconds, 500000), 2) << "the file's own and the one added";
    const auto beats = readMidiFile(timed, true);
    EXPECT_DOUBLE_EQ(noteOnTime(*beats), 4.0) << "beats of one second, as the reader defines them";

    // Without a tempo event a quarter note is one second.
    const auto plain = readMidiFile(writeFile("plain.mid", 96, 48, 96, 0), false);
    // The note is at tick 48 of 96, half a quarter note, so at one second per quarter it falls at
    // 0.5 s.
    EXPECT_DOUBLE_EQ(noteOnTime(*plain), 0.5);
    EXPECT_EQ(tempoEventsAtZero(*plain, 1000000), 1);

    // Content that cannot be parsed is no failure: the result holds just the reader's tempo event,
    // at the default of 1000000 microseconds.
    const auto broken = folder.getChildFile("broken.mid");
    ASSERT_TRUE(broken.replaceWithText("MThd garbage"));
    const auto onlyTempo = readMidiFile(broken, false);
    ASSERT_NE(onlyTempo, nullptr);
    EXPECT_EQ(onlyTempo->getNumEvents(), 1);
    EXPECT_EQ(tempoEventsAtZero(*onlyTempo, 1000000), 1);
}

TEST_F(MidiFilesTest, WrittenAt960TicksTheTimesReadBackWithinATick)
{
    juce::MidiMessageSequence sequence;
    sequence.addEvent(juce::MidiMessage::tempoMetaEvent(400000), 0.0);
    // At 0.4 s per quarter a tick lasts 0.4/960 s, about 0.42 ms. 1/3 s is exactly tick 800, but
    // 0.1234 s is 296.16 ticks and must be rounded, hence the tolerance of one tick.
    const double times[] = {0.0, 0.1234, 1.0 / 3.0, 7.77};
    for (size_t i = 0; i < std::size(times); ++i)
        sequence.addEvent(juce::MidiMessage::noteOn(1, 40 + int(i), 0.5f), times[i]);
    const auto file = folder.getChildFile("written.mid");
    ASSERT_TRUE(writeMidiFile(sequence, file, projectTicksPerQuarter));
    const auto read = readMidiFile(file, false);
    std::vector<double> got;
    for (const auto* event : *read)
        if (event->message.isNoteOn()) got.push_back(event->message.getTimeStamp());
    ASSERT_EQ(got.size(), std::size(times));
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], times[i], 0.4 / 960.0);

    // 150 bpm is 60/150 = 0.4 s per quarter, or 400000 microseconds. It is counted twice, once as
    // written and once as added by the reader.
    ASSERT_TRUE(writeTempoMidiFile(file, 960, 150.0));
    EXPECT_EQ(tempoEventsAtZero(*readMidiFile(file, false), 400000), 2);
    // The parent folder does not exist, so the write reports false.
    EXPECT_FALSE(writeMidiFile(sequence, folder.getChildFile("missing").getChildFile("x.mid"), 960));
}

TEST_F(MidiFilesTest, SplittingKeepsTheEventAtTheSplitTimeInTheSource)
{
    juce::MidiMessageSequence source, destination;
    for (int i = 0; i < 4; ++i)
        source.addEvent(juce::MidiMessage::noteOn(1, 50 + i, 0.5f), double(i));
    destination.addEvent(juce::MidiMessage::noteOn(1, 99, 0.5f), 9.0);
    // Notes at 0, 1 and 2 stay and the one at 3 moves with its time unchanged. The destination's
    // old note at 9 is dropped.
    splitSequence(&source, &destination, 2.0);
    ASSERT_EQ(source.getNumEvents(), 3);
    EXPECT_EQ(source.getEndTime(), 2.0);
    ASSERT_EQ(destination.getNumEvents(), 1);
    EXPECT_EQ(destination.getEventTime(0), 3.0);

    // A null on either side leaves the other sequence as it was.
    copySequence(&source, nullptr);
    copySequence(nullptr, &destination);
    EXPECT_EQ(destination.getNumEvents(), 1);
    // Copying replaces and does not append: one event before and three copied give three, not
    // four.
    copySequence(&source, &destination);
    EXPECT_EQ(destination.getNumEvents(), 3);
}
} // namespace
