#pragma once

#include "daw/DawIdentifiers.h"
#include "daw/ProjectItem.h"
#include "daw/studio/DrumResources.h"

#include <cmath>

// How the drum lane reads and writes its clips' places, in beats, and finds its patterns' files.
namespace DrumClipBeats
{
inline double beatOf(const QN::DAW::ProjectItem& clip, const juce::Identifier& key) { return double(clip.getProperty(key)); }

// Both ends, recorded.
inline void setBeats(QN::DAW::ProjectItem& clip, double start, double end)
{
    clip.setProperty(QN::DAW::IDs::playStartBeat, start, true);
    clip.setProperty(QN::DAW::IDs::playEndBeat, end, true);
}

// To a tenth of a beat, halves away from zero.
inline double tenths(double beats) { return std::round(float(beats) * 10.0f) / 10.0; }

inline juce::File patternFile(const juce::String& name) { return DrumResources::folder().getChildFile(name + ".mid"); }
} // namespace DrumClipBeats
