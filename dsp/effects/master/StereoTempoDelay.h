#pragma once

#include "dsp/blocks/units/TempoDelay.h"

// Two tempo delays, left and right, set alike; each runs its own channel. The note value is set per
// channel.
struct StereoTempoDelay
{
    bool prepared = false;
    QN::ZRB::TK::TempoDelay left;
    QN::ZRB::TK::TempoDelay right;

    void prepare();
    void release();
    void setSampleRate(float fs);
    void reset();
    void setSyncEnabled(bool on);
    void setFeedback(float x);
    // Both levels are squared by the delays.
    void setWetLevel(float x);
    void setDryLevel(float x);
    void setTempoSyncLeft(int division, int type, float bpm) { left.setTempoSync(division, type, bpm); }
    void setTempoSyncRight(int division, int type, float bpm) { right.setTempoSync(division, type, bpm); }
    // Input 0 to output 0 through the left delay, input 1 to output 1 through the right; in may equal out.
    void process(const float* const* in, float* const* out, int n);

private:
    template <typename Apply> void forBoth(Apply apply)
    {
        apply(left);
        apply(right);
    }
};
