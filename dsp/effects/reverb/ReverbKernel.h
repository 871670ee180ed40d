#pragma once

#include "dsp/blocks/units/KernelCapabilities.h"
#include "dsp/effects/reverb/StereoAllpassDiffuser.h"

#include <cstdint>

// The all-pass reverb pedal: the stereo diffuser run by channel layout. One input and one output use the
// left chain alone; one input and two outputs feed both chains from the one input; two and two run as the
// diffuser; other counts write nothing. "Level" is cubed before the equal-power mix.
struct ReverbKernel : EffectKernel
{
    static constexpr QN::ZRB::TK::KernelCapabilities capabilities{.channelCounts = true,
                                                                  .channelLists = true};

    int32_t numInputChannels = 0;
    int32_t numOutputChannels = 0;
    StereoAllpassDiffuser diffuser;

    void prepare(int inputs, int outputs);
    void release();
    void reset() { diffuser.reset(); }
    void setSampleRate(float fs);
    void setMaxBlockSize(int n);
    void process(const float* const* in, float* const* out, int n);

    // Wet sqrt(x³), dry sqrt(1 - x³).
    void setLevel(float x) { diffuser.setMix(x * x * x); }
    // Low-pass at 2000 + 18000·x³ Hz.
    void setTone(float x) { diffuser.setTone(x); }
    // Decay time in seconds.
    void setSwell(float seconds) { diffuser.setDecayTime(seconds); }
};
