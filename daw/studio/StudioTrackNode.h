#pragma once

#include "daw/nodes/DawNode.h"

// The part the studio's track and master nodes share: their channel counts from the item, read when they are
// prepared, and the meter prepared with them.
class StudioTrackNode : public QN::DAW::Nodes::DawNode
{
public:
    using DawNode::DawNode;

    void prepareToPlay(double sampleRate, int blockSize) override;
    void releaseResources() override {}
};
