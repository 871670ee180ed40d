#pragma once

#include "dsp/engine/ParameterDescriptor.h"

#include <juce_data_structures/juce_data_structures.h>

// The mixer settings of a track node's item (volume, pan, the two sends and the three EQ bands), each a
// position 0 to 1, with the descriptor that gives its engine value and its display text.
namespace TrackMixerKeys
{
// The descriptor of a mixer key, or null for any other key.
const Models::ParameterDescriptor* descriptorOf(const juce::Identifier& key);
// The display text of the item's value of a mixer key (0 when absent); empty for any other key.
juce::String displayText(const juce::ValueTree& item, const juce::Identifier& key);
} // namespace TrackMixerKeys
