#pragma once

#include "daw/RefMidiMessageSequence.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

// The drum library installed with the program: per pattern name a recording ("wav") and its hits ("mid"),
// per cymbal name a recording, in the resource folder's "Drums" folder.
namespace DrumResources
{
juce::File folder();

struct Recording
{
    juce::AudioBuffer<float> audio;
    double sampleRate = 0.0;
};

// The whole recording of a name decoded; false when it cannot be read.
bool loadRecording(const juce::String& name, Recording& into);
// The hits of a pattern in beats of its own tempo (with its tempo event); empty when there is no file.
QN::DAW::MIDI::RefMidiMessageSequence::Ptr readHits(const juce::String& name);
// The length of a pattern: the end of its hits, rounded to whole beats (halves away from zero).
float roundedLength(const juce::MidiMessageSequence& hits);
} // namespace DrumResources
