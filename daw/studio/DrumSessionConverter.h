#pragma once

#include "daw/ProjectItem.h"

#include <juce_core/juce_core.h>

// Turns the drum-machine sequence that older projects kept in "tracks.xml" into clips of the project's drum
// track, then removes the sequence from the file so that the conversion runs once.
namespace DrumSessionConverter
{
// True when the file held the old drum machine and it was converted; any other file changes nothing.
bool convert(const juce::File& file, QN::DAW::ProjectItem& drumTrack);
// The old "style_groove_pattern" name with the renamed style; tokens after the third are dropped.
juce::String convertPatternName(const juce::String& oldName);
juce::String cymbalNameFor(const juce::String& patternName);
// The renamed styles of the second edition of the library ("RockB" became "Rock2").
juce::String renameStyle(const juce::String& text);
// The length of a pattern's MIDI file in the beats of its own tempo.
float lengthInBeats(const juce::File& midiFile);
} // namespace DrumSessionConverter
