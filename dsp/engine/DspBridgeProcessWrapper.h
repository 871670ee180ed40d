#pragma once

#include "dsp/engine/DspBridge.h"
#include "dsp/engine/DspBridgeDawProcessWrapper.h"

#include <algorithm>

// The multitrack engine's way into the rig chain and its engine parts.
class DspBridgeProcessWrapper final : public DspBridgeDawProcessWrapper
{
public:
    explicit DspBridgeProcessWrapper(DspBridge& engine) : bridge(engine) {}

    // A render block longer than the rig's (an offline freeze) runs through the chain in pieces of the rig's.
    void processChain(const float* input, float* const* outputs, int frames) override
    {
        const int piece = std::max(bridge.maxBlockSize(), 1);
        for (int done = 0; done < frames; done += piece)
        {
            float* const part[] = {outputs[0] + done, outputs[1] + done};
            bridge.processChain(input + done, part, std::min(piece, frames - done));
        }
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
