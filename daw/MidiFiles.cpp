/*
 * Converts between MIDI files, timed in ticks, and sequences timed by a single tempo. Reading
 * scales all events by the file's last tempo and records that tempo at time 0; writing finds it
 * again with lastTempo and scales back to ticks. Copying and splitting work on sequences in memory
 * and renew the links between note-ons and note-offs afterwards.
 */
#include "daw/MidiFiles.h"

#include "platform/base/ReplacementFile.h"

namespace QN::DAW::MIDI
{
namespace
{
// Seconds per quarter note of the sequence's last tempo event; 1 without one.
double lastTempo(const juce::MidiMessageSequence& sequence)
{
    double seconds = 1.0;
    for (const auto* event : sequence)
        if (event->message.isTempoMetaEvent()) seconds = event->message.getTempoSecondsPerQuarterNote();
    // Callers divide by this value, so a tempo of zero falls back to 1 as well.
    return seconds > 0.0 ? seconds : 1.0;
}

juce::MidiMessage retimed(const juce::MidiMessage& message, double scale)
{
    juce::MidiMessage copy(message);
    copy.setTimeStamp(message.getTimeStamp() * scale);
    return copy;
}

void addTempoEvent(juce::MidiMessageSequence& sequence, double secondsPerQuarter)
{
    // The event holds whole microseconds: 0.5 seconds per quarter becomes 500000.
    sequence.addEvent(juce::MidiMessage::tempoMetaEvent(int(secondsPerQuarter * 1000000.0)), 0.0);
}

// Removes the events on one side of `time`: the later ones, or those up to and at it.
void removeEvents(juce::MidiMessageSequence& sequence, double time, bool later)
{
    // Runs backwards because a deletion moves the later events down by one index.
    for (int i = sequence.getNumEvents(); --i >= 0;)
    {
        const double at = sequence.getEventTime(i);
        // With false, a matching note-off is not deleted along with its note-on but judged by its
        // own time; the loop thus loses one event at most per step.
        if (later ? at > time : at <= time) sequence.deleteEvent(i, false);
    }
    sequence.updateMatchedPairs();
}
} // namespace

bool isMidiFile(const juce::File& file)
{
    const auto extension = file.getFileExtension();
    return extension == ".mid" || extension == ".midi" || extension == ".MID" || extension == ".MIDI";
}

RefMidiMessageSequence::Ptr readMidiFile(const juce::File& file, bool inBeats)
{
    if (!isMidiFile(file)) return nullptr;
    RefMidiMessageSequence::Ptr sequence = new RefMidiMessageSequence();
    juce::MidiFile midi;
    juce::FileInputStream stream(file);
    double secondsPerQuarter = 1.0;
    // A positive time format counts ticks per quarter note. Files with a negative one, timed in
    // SMPTE frames, contribute no events.
    if (stream.openedOk() && midi.readFrom(stream) && midi.getTimeFormat() > 0)
    {
        juce::MidiMessageSequence tempos;
        // Tempos are gathered from all tracks before any event is scaled, since a tempo in one
        // track applies to the others.
        midi.findAllTempoEvents(tempos);
        secondsPerQuarter = lastTempo(tempos);
        const double ticksPerQuarter = midi.getTimeFormat();
        const double scale = inBeats ? 1.0 / (ticksPerQuarter * secondsPerQuarter)
                                     : secondsPerQuarter / ticksPerQuarter;
        for (int t = 0; t < midi.getNumTracks(); ++t)
        {
            for (const auto* event : *midi.getTrack(t))
                sequence->addEvent(retimed(event->message, scale));
            sequence->updateMatchedPairs();
        }
    }
    addTempoEvent(*sequence, secondsPerQuarter);
    return sequence;
}

void copySequence(const juce::MidiMessageSequence* source, juce::MidiMessageSequence* destination)
{
    // Clearing the destination would also empty the source if both were the same sequence.
    if (source == nullptr || destination == nullptr || source == destination) return;
    destination->clear();
    destination->addSequence(*source, 0.0);
    destination->updateMatchedPairs();
}

void splitSequence(juce::MidiMessageSequence* source, juce::MidiMessageSequence* destination, double time)
{
    if (source == nullptr || destination == nullptr || source == destination) return;
    // The destination first gets everything; each side then drops what belongs to the other.
    copySequence(source, destination);
    removeEvents(*source, time, true);
    removeEvents(*destination, time, false);
}

bool writeMidiFile(const juce::MidiMessageSequence& sequence, const juce::File& file, int ticksPerQuarter)
{
    // The file format leaves 15 bits for this number; the bit above them marks SMPTE timing.
    if (ticksPerQuarter <= 0 || ticksPerQuarter > 0x7fff) return false;
    // At 960 ticks and 0.5 seconds per quarter this is 1920, which puts an event at 1.5 seconds on
    // tick 2880.
    const double ticksPerSecond = ticksPerQuarter / lastTempo(sequence);
    juce::MidiMessageSequence track;
    for (const auto* event : sequence)
        track.addEvent(retimed(event->message, ticksPerSecond));
    juce::MidiFile midi;
    midi.setTicksPerQuarterNote(ticksPerQuarter);
    midi.addTrack(track);
    // The file is built in memory first, so a failed conversion never touches the old one.
    juce::MemoryOutputStream bytes;
    if (!midi.writeTo(bytes, 1)) return false;
    return Platform::replaceFileContents(file.getFullPathName().toStdString(), bytes.getData(), bytes.getDataSize());
}

bool writeTempoMidiFile(const juce::File& file, int ticksPerQuarter, double bpm)
{
    // Written as a negation so that NaN is refused too.
    if (!(bpm > 0.0)) return false;
    juce::MidiMessageSequence sequence;
    // A minute has 60000000 microseconds, so 120 bpm gives 500000 per quarter.
    sequence.addEvent(juce::MidiMessage::tempoMetaEvent(int(60000000.0 / bpm)), 0.0);
    return writeMidiFile(sequence, file, ticksPerQuarter);
}

} // namespace QN::DAW::MIDI
