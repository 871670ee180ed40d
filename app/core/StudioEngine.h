#pragma once

#include "dsp/engine/DspBridgeAdapterLinks.h"

// The multitrack engine as the application core brings it up: built once, prepared for the rig's audio
// format, and rendered by the rig engine through its source adapter. Until it is built the core runs
// without one, and the rig engine plays its own chain.
class StudioEngine : public DawEngineLink
{
public:
    // Builds the engine's processing graph, transport and bouncer; called once, by the core.
    virtual void setup() = 0;
};
