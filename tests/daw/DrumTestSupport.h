#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

// Writes a drum pattern's MIDI file as the library has them: hits at the beats of a 120 bpm pattern, its
// quarter notes counting seconds of the recording, the last event at the pattern's length.
inline bool writeDrumMidi(const juce::File& file, std::initializer_list<double> beats, double length)
{
    constexpr double ticksPerBeat = 240.0; // 480 per second at 120 bpm
    juce::MidiMessageSequence hits;
    hits.addEvent(juce::MidiMessage::tempoMetaEvent(500000), 0);
    for (double beat : beats)
        hits.addEvent(juce::MidiMessage::noteOn(10, 36, uint8_t(100)), beat * ticksPerBeat);
    hits.addEvent(juce::MidiMessage::noteOff(10, 36), length * ticksPerBeat);
    juce::MidiFile midi;
    midi.setTicksPerQuarterNote(480);
    midi.addTrack(hits);
    file.deleteFile();
    juce::FileOutputStream out(file);
    return out.openedOk() && midi.writeTo(out);
}
