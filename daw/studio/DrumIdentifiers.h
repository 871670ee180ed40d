#pragma once

#include <juce_core/juce_core.h>

// The keys of the drum track's clips and its mixer switches.
namespace DrumIDs
{
inline const juce::Identifier drumSampleName{"drumSampleName"};
inline const juce::Identifier drumPrefillSampleName{"drumPrefillSampleName"};
inline const juce::Identifier drumPostfillSampleName{"drumPostfillSampleName"};
inline const juce::Identifier drumCymbalSampleName{"drumCymbalSampleName"};
inline const juce::Identifier muteButton{"muteButton"};
inline const juce::Identifier soloButton{"soloButton"};
} // namespace DrumIDs
