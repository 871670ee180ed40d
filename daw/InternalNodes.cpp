/*
 * Turns a stored node item into one of two node classes: the graph's own ends become a
 * GraphIoNode, the device-side ends a DeviceNode. The caller owns the result.
 */
#include "daw/DawIdentifiers.h"
#include "daw/NodeKinds.h"
#include "daw/NodesFactory.h"
#include "daw/nodes/DeviceNode.h"
#include "daw/nodes/GraphIoNode.h"

namespace QN::DAW
{

std::unique_ptr<Nodes::DawNode> createInternalNode(const ProjectItem& item)
{
    using Io = Nodes::GraphIoNode::Kind;
    using Device = Nodes::DeviceNode::Kind;
    // The id is stored as text, so "12" is read as 12 here.
    const int id = item.getPropertyOr(IDs::filterId, 0);
    // An item without a type reads as 0, which matches no case and gives null.
    const int type = item.getPropertyOr(IDs::channelType, 0);
    const auto io = [&](Io kind) { return std::make_unique<Nodes::GraphIoNode>(kind, id, item); };
    const auto device = [&](Device kind) { return std::make_unique<Nodes::DeviceNode>(kind, id, item); };
    switch (type)
    {
    case NodeKind::internalAudioIn: return io(Io::audioInputNode);
    case NodeKind::internalAudioOut: return io(Io::audioOutputNode);
    case NodeKind::internalMidiIn: return io(Io::midiInputNode);
    case NodeKind::internalMidiOut: return io(Io::midiOutputNode);
    case NodeKind::audioInput: return device(Device::audioInput);
    case NodeKind::audioOutput: return device(Device::audioOutput);
    case NodeKind::midiInput: return device(Device::midiInput);
    case NodeKind::midiOutput: return device(Device::midiOutput);
    // Audio tracks, the master and the drum track end here, so null is an ordinary answer that
    // callers must handle.
    default: return nullptr;
    }
}

} // namespace QN::DAW
