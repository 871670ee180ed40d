#pragma once

#include <cstdint>

// The multitrack engine as the rig engine's audio callback sees it: once set,
// the callback lets it render the block (audio thread; `setTempo` main thread).
class DspBridgeDawSource
{
public:
    virtual ~DspBridgeDawSource() = default;
    virtual bool isAvailable() = 0;
    // `inputs` and `outputs` hold `inputCount` and `outputCount` channels.
    virtual void render(float* const* inputs, int inputCount, float* const* outputs, int outputCount, int frames) = 0;
    virtual bool isPlaying() = 0;
    virtual void setTempo(float bpm) = 0;
    // False while a freeze or export renders offline.
    virtual bool isLive() = 0;
    virtual int64_t position() = 0;
    virtual int64_t preRollElapsed() = 0;
    virtual int64_t currentBeat() = 0;
};
