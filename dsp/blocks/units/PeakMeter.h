#pragma once

#include "dsp/blocks/units/EnvelopeFollower.h"

#include <cstdint>

namespace QN::ZRB::TK
{

// Peak meter with a hold time and a clip indicator. The screens read the block peak (`readPeak`) and
// the clip flag without locking; a slightly stale value is fine.
struct PeakMeter
{
    bool initialised = false;
    float fs = 0.0f;
    EnvelopeFollower follower;
    float blockPeak = 0.0f;
    float heldPeak = 0.0f;
    float holdMs = 0.0f;
    int32_t holdSamples = 0;
    int32_t holdCounter = 0;
    bool clip = false;
    float clipReleaseMs = 0.0f;    // written by the owner; 0 keeps the flag until reset
    int32_t fullScaleRunLimit = 0; // written by the owner: full-scale samples in a row that count as a clip
    int32_t clipReleaseSamples = 0;
    int32_t runCounter = 0;
    int32_t releaseCounter = 0;
    bool restart = true;

    PeakMeter() = default;
    PeakMeter(const PeakMeter&) = delete;
    PeakMeter& operator=(const PeakMeter&) = delete;
    ~PeakMeter()
    {
        if (initialised) release();
    }

    void prepare()
    {
        follower.activate();
        initialised = true;
    }
    void release()
    {
        follower.deactivate();
        initialised = false;
    }
    void setSampleRate(float sampleRate);
    void setHoldTime(float ms);
    void setAttack(float ms) { follower.setAttack(ms); }
    void setRelease(float ms) { follower.setRelease(ms); }
    void reset();
    void process(const float* in, int n);
    // The last block's peak; the next block's peak starts again from 0.
    float readPeak()
    {
        restart = true;
        return blockPeak;
    }

private:
    void updateSampleCounts();
};

} // namespace QN::ZRB::TK
