#pragma once

// The rig chain as the multitrack engine runs it for the live input of its rig
// tracks (audio thread).
class DspBridgeDawProcessWrapper
{
public:
    virtual ~DspBridgeDawProcessWrapper() = default;
    virtual void processChain(const float* input, float* const* outputs, int frames) = 0;
    virtual bool processDemoPlayer(float* buffer, int frames) = 0;
    virtual void processLooper(float* const* buffers, int frames, bool inputMuted, bool trackFlag) = 0;
    virtual void processTuner(float* buffer, int frames) = 0;
};
