/*
 * Reads a channel count from a project item and limits it to what a node can carry.
 */
#include "daw/nodes/ChannelCounts.h"

#include "daw/nodes/DawNode.h"

#include <algorithm>

namespace QN::DAW::Nodes
{

int channelCountOf(const ProjectItem& item, const juce::Identifier& key, int fallback)
{
    // Clamped as 64 bits before narrowing: a stored 5000000000 gives 64 instead of wrapping in an
    // int.
    const auto count = item.hasProperty(key) ? juce::int64(item.getProperty(key)) : juce::int64(fallback);
    return int(std::clamp<juce::int64>(count, 0, maxNodeChannels));
}

} // namespace QN::DAW::Nodes
