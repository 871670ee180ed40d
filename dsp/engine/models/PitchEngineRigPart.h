#pragma once

#include "dsp/effects/pitch/PitchEngine.h"
#include "dsp/engine/RigParts.h"

namespace RigParts
{

// The rig's one pitch engine, shared by the pitch models of the stomps. Refused slot requests are counted
// by the engine for the main thread to read.
class PitchEngineRigPart final : public PitchEnginePart
{
public:
    void initialise() override { engine.initDefaults(); }
    void setSampleRate(float hz) override { engine.setSampleRate(hz); }
    void setBlockSize(int frames) override { engine.setBlockSize(frames); }
    void setFxSlot(int slot, int type) override { engine.setFxSlot(slot, type); }
    void release() override {}
    PitchEngine* host() override { return &engine; }

    PitchEngine engine;
};

} // namespace RigParts
