#pragma once

#include "daw/NodesFactory.h"
#include "dsp/engine/DspBridgeDawProcessWrapper.h"

// The studio's nodes: audio tracks (channel type 9), the master (18) and the drum track (19); none for any
// other type. The audio tracks run the live rig through `rig` (not owned; may be null).
class StudioNodesFactory final : public QN::DAW::NodesFactory
{
public:
    explicit StudioNodesFactory(DspBridgeDawProcessWrapper* rig = nullptr) : liveRig(rig) {}

    std::unique_ptr<QN::DAW::Nodes::DawNode> createNode(const QN::DAW::ProjectItem& item) override;

private:
    DspBridgeDawProcessWrapper* liveRig;
};
