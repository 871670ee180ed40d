#pragma once

// Pattern files as the drum library holds them, written by the tests into the library's folder.
#include "daw/studio/DrumResources.h"

#include <gtest/gtest.h>
#include <juce_audio_basics/juce_audio_basics.h>

// A pattern of `beats` beats: one kick held for its whole length.
inline void writePattern(const juce::String& name, int beats)
{
    juce::MidiMessageSequence hits;
    hits.addEvent(juce::MidiMessage::noteOn(10, 36, 1.0f), 0.0);
    hits.addEvent(juce::MidiMessage::noteOff(10, 36), 960.0 * beats);
    juce::MidiFile file;
    file.setTicksPerQuarterNote(960);
    file.addTrack(hits);
    const auto path = DrumResources::folder().getChildFile(name + ".mid");
    ASSERT_TRUE(path.getParentDirectory().createDirectory());
    juce::MemoryOutputStream bytes;
    ASSERT_TRUE(file.writeTo(bytes));
    ASSERT_TRUE(path.replaceWithData(bytes.getData(), bytes.getDataSize()));
}
