#pragma once

#include "dsp/blocks/units/EnvelopeFollower.h"

namespace QN::ZRB::TK
{

// Feed-forward stereo-linked compressor: the follower tracks |(L + R)/2|; above the threshold the gain
// is amount·threshold/envelope + (1 - amount) (amount 1 holds the envelope at the threshold, amount 0
// compresses nothing), then the makeup gain applies.
struct CompressorCore
{
    bool active = false;
    float fs = 0.0f;
    float threshold = 0.0f; // linear, written by the owner
    float amount = 1.0f;    // 0..1, written by the owner
    float currentGain = 1.0f;
    float makeupGain = 1.0f;
    EnvelopeFollower follower;

    CompressorCore() = default;
    CompressorCore(const CompressorCore&) = delete;
    CompressorCore& operator=(const CompressorCore&) = delete;
    ~CompressorCore()
    {
        if (active) deactivate();
    }

    void activate()
    {
        active = true;
        follower.activate();
    }
    void deactivate()
    {
        active = false;
        follower.deactivate();
    }
    void setSampleRate(float sampleRate)
    {
        fs = sampleRate;
        follower.setSampleRate(sampleRate);
    }
    void setAttack(float ms) { follower.setAttack(ms); }
    void setRelease(float ms) { follower.setRelease(ms); }
    void setMakeupGain(float dB);
    void resetGain() { currentGain = 1.0f; }

    void process(const float* const* in, float* const* out, int n);
    // The same on one channel, in place: the follower tracks |x|.
    void processMono(float* x, int n);

    // The gain law: 1 up to the threshold, amount·threshold/envelope + (1 - amount) above it.
    static float gainFor(float envelope, float threshold, float amount)
    {
        return threshold < envelope ? amount * threshold / envelope + (1.0f - amount) : 1.0f;
    }
};

} // namespace QN::ZRB::TK
