#pragma once

#include "daw/ProjectItem.h"
#include "daw/nodes/DawNode.h"

#include <memory>

namespace QN::DAW
{

// Makes the node of a graph node's item ("channelType" picks the class, "filterId" is its id), or none.
class NodesFactory
{
public:
    virtual ~NodesFactory() = default;
    virtual std::unique_ptr<Nodes::DawNode> createNode(const ProjectItem& item) = 0;
};

// The device nodes, channel types 1 to 8: the graph's audio input and output and MIDI input and output, the
// device side's audio input and output and MIDI input and output. None for any other type.
std::unique_ptr<Nodes::DawNode> createInternalNode(const ProjectItem& item);

} // namespace QN::DAW
