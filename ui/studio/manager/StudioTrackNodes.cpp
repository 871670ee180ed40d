/*
 * Resolves track indices by asking the engine for its node ids on each call, so an index stays
 * good only while that list is unchanged.
 */
#include "ui/studio/manager/StudioTrackNodes.h"

#include "daw/Engine.h"

namespace StudioTrackNodes
{

int count(int channelType)
{
    return QN::DAW::Engine::getInstance()->getNodeIdsWithChannelType(channelType).size();
}

QN::DAW::Nodes::DawNode* node(int index, int channelType)
{
    auto* engine = QN::DAW::Engine::getInstance();
    const auto ids = engine->getNodeIdsWithChannelType(channelType);
    // With three ids, index 2 gives the last node, while 3 and -1 give null.
    return index >= 0 && index < ids.size() ? engine->getNodeById(ids[index]) : nullptr;
}

QN::DAW::ProjectItem item(int index, int channelType)
{
    const auto* found = node(index, channelType);
    // An index outside the list arrives here as null and becomes an invalid item, so callers test
    // isValid() rather than a pointer.
    return found != nullptr ? found->getItem() : QN::DAW::ProjectItem();
}

std::vector<QN::DAW::Nodes::DawNode*> audioTrackNodes()
{
    auto* engine = QN::DAW::Engine::getInstance();
    std::vector<QN::DAW::Nodes::DawNode*> nodes;
    for (const int id : engine->getNodeIdsWithChannelType(QN::DAW::NodeKind::audioTrack))
        nodes.push_back(engine->getNodeById(id));
    return nodes;
}

std::vector<QN::DAW::ProjectItem> audioTrackItems()
{
    std::vector<QN::DAW::ProjectItem> items;
    for (const auto* track : audioTrackNodes())
        items.push_back(track->getItem());
    return items;
}

} // namespace StudioTrackNodes
