#pragma once

#include "daw/RefMidiMessageSequence.h"

#include <juce_core/juce_core.h>

// Moving MIDI sequences to and from standard MIDI files.
namespace QN::DAW::MIDI
{

// The resolution at which projects write their MIDI clips.
constexpr int projectTicksPerQuarter = 960;

// True for the extensions ".mid", ".midi", ".MID" and ".MIDI" (exact case).
bool isMidiFile(const juce::File& file);
// The events of every track, timed in seconds (in beats with `inBeats`) at the file's last tempo (one second
// per quarter note without one), with a tempo event at time 0. Null for a file without a MIDI extension; an
// unreadable MIDI file gives the tempo event alone.
RefMidiMessageSequence::Ptr readMidiFile(const juce::File& file, bool inBeats);
// Replaces the destination's events with copies of the source's; nothing when either is null.
void copySequence(const juce::MidiMessageSequence* source, juce::MidiMessageSequence* destination);
// Splits at `time`: the source keeps the events up to and at it, the destination the later ones.
void splitSequence(juce::MidiMessageSequence* source, juce::MidiMessageSequence* destination, double time);
// Writes the sequence (timed in seconds at its last tempo) as a type-1 file; false when the file cannot be
// replaced, the old file then kept.
bool writeMidiFile(const juce::MidiMessageSequence& sequence, const juce::File& file, int ticksPerQuarter);
// A file holding only the tempo `bpm`.
bool writeTempoMidiFile(const juce::File& file, int ticksPerQuarter, double bpm);

} // namespace QN::DAW::MIDI
