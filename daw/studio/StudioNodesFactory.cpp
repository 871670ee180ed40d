/*
 * Chooses the node class for a project item by its channel type and hands it the item and its
 * filter id.
 */
#include "daw/studio/StudioNodesFactory.h"

#include "daw/DawIdentifiers.h"
#include "daw/NodeKinds.h"
#include "daw/studio/AudioTrackNode.h"
#include "daw/studio/DrumsTrackNode.h"
#include "daw/studio/MasterFxNode.h"

std::unique_ptr<QN::DAW::Nodes::DawNode> StudioNodesFactory::createNode(const QN::DAW::ProjectItem& item)
{
    namespace IDs = QN::DAW::IDs;
    namespace NodeKind = QN::DAW::NodeKind;
    const int id = item.getPropertyOr(IDs::filterId, 0);
    // A missing channel type reads as 0, which matches no studio node and so yields null, as any
    // other unknown type does.
    switch (int(item.getPropertyOr(IDs::channelType, 0)))
    {
    case NodeKind::drumsTrack: return std::make_unique<DrumsTrackNode>(id, item);
    case NodeKind::masterFx: return std::make_unique<MasterFxNode>(id, item);
    case NodeKind::audioTrack: return std::make_unique<AudioTrackNode>(id, item, liveRig);
    default: return nullptr;
    }
}
