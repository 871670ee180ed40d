#pragma once

#include "daw/NodesFactory.h"

// Gives the multitrack engine the factory of the studio's own graph nodes.
class StudioCustomNodesFactory
{
public:
    virtual ~StudioCustomNodesFactory() = default;
    // Owned by this object; lives as long as it does.
    virtual QN::DAW::NodesFactory* cppStudioFactory() = 0;
};
