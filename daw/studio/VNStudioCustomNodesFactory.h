#pragma once

#include "daw/studio/StudioCustomNodesFactory.h"
#include "daw/studio/StudioNodesFactory.h"

// The studio's nodes factory: audio tracks, the drum track and the master. The audio tracks receive the
// rig's processing entry from the studio manager once their nodes exist.
class VNStudioCustomNodesFactory final : public StudioCustomNodesFactory
{
public:
    QN::DAW::NodesFactory* cppStudioFactory() override { return &factory; }

private:
    StudioNodesFactory factory;
};
