#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/units/KernelCapabilities.h"
#include "dsp/effects/common/EffectKernel.h"
#include "dsp/effects/dynamics/LinkedLeveller.h"

// A split-band de-esser: a second-order low-pass at 5 kHz (male) or 7 kHz (female) splits each channel;
// the high band (input minus low band) alone is held at the threshold by a peak envelope of it (2 ms
// attack, 25 ms release), then both bands are summed and scaled by the output gain. Mono, mono to
// stereo or linked stereo by the channel counts it is prepared with. Publishes the high band's gain.
struct DeEsserKernel : EffectKernel
{
    static constexpr QN::ZRB::TK::KernelCapabilities capabilities{
        .publishedMeter = true, .channelCounts = true, .channelLists = true};

    LinkedLeveller leveller;
    float threshold = 0.5623413f; // -5 dB
    bool female = true;
    float outputGain = 1.0f;
    QN::ZRB::TK::BiquadSection splitFilters[2];

    DeEsserKernel() { leveller.gain = 1.0f; }
    void prepare(int inputs, int outputs);
    void release();
    // The gain returns to 1, the split filters and the envelope are cleared.
    void reset();
    void setSampleRate(float fs);
    void process(const float* const* in, float* const* out, int n);
    // A linear gain.
    void setOutput(float g) { outputGain = g; }
    // Threshold -5 dB at 0 down to -28 dB at 1.
    void setMode(float x);
    // 0 splits at 5 kHz, 1 at 7 kHz; the filters keep their state.
    void setType(float isFemale);
    float runtimeValue() const { return leveller.gain; }

private:
    void designSplitFilters();
};
