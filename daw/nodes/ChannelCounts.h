#pragma once

#include "daw/ProjectItem.h"

namespace QN::DAW::Nodes
{

// The channel count an item stores under `key`, `fallback` when absent, limited to 0 .. maxNodeChannels.
int channelCountOf(const ProjectItem& item, const juce::Identifier& key, int fallback);

} // namespace QN::DAW::Nodes
