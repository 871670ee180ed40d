/*
 * Tries a run of type numbers on the studio factory and on createInternalNode, and expects each to
 * return null outside its own set. It then checks the name, id and default volume of one audio
 * track node.
 */
#include "daw/DawIdentifiers.h"
#include "daw/NodeKinds.h"
#include "daw/NodesFactory.h"
#include "daw/studio/StudioNodesFactory.h"
#include "tests/daw/DawTestSupport.h"

using namespace QN::DAW;

namespace
{
TEST(StudioNodesFactory, EachFactoryMakesOnlyItsOwnKinds)
{
    StudioNodesFactory studio;
    // The range reaches below and above the device types 1 to 8, so unused numbers are tried too.
    for (int type = -1; type <= 20; ++type)
    {
        const auto item = processorItem(type);
        const auto own = studio.createNode(item);
        const auto device = createInternalNode(item);
        const bool studioKind = type == NodeKind::audioTrack || type == NodeKind::masterFx || type == NodeKind::drumsTrack;
        EXPECT_EQ(own != nullptr, studioKind) << type;
        EXPECT_EQ(device != nullptr, type >= 1 && type <= 8) << type;
    }
    const auto track = studio.createNode(processorItem(NodeKind::audioTrack, "12"));
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->getName(), "AudioTrackNode");
    EXPECT_EQ(track->getFilterId(), 12);
    EXPECT_EQ(track->getParameterDefault(IDs::volumeFader), 1.0f);
    EXPECT_EQ(studio.createNode(processorItem(0)), nullptr);
    EXPECT_EQ(createInternalNode(processorItem(0)), nullptr);
}
} // namespace
