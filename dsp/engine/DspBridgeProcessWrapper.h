#pragma once

#include "dsp/engine/DspBridge.h"
#include "dsp/engine/DspBridgeDawProcessWrapper.h"

// The multitrack engine's way into the rig chain and its engine parts.
class DspBridgeProcessWrapper final : public DspBridgeDawProcessWrapper
{
public:
    explicit DspBridgeProcessWrapper(DspBridge& engine) : bridge(engine) {}

    void processChain(const float* input, float* const* outputs, int frames) override
    {
        bridge.processChain(input, outputs, frames);
    }
    bool processDemoPlayer(float* buffer, int frames) override
    {
        return bridge.processDemoPlayer(buffer, frames);
    }
    void processLooper(float* const* buffers, int frames, bool inputMuted, bool trackFlag) override
    {
        bridge.processLooper(buffers, frames, inputMuted, trackFlag);
    }
    void processTuner(float* buffer, int frames) override { bridge.processTuner(buffer, frames); }

private:
    DspBridge& bridge;
};
