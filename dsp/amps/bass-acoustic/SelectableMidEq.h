#pragma once

#include "dsp/blocks/filters/BreakpointTable.h"
#include "dsp/blocks/filters/FilterSection.h"

#include <cstdint>

namespace QN::ZRB::FX::VN3
{

// The mid control of the bass heads: one peaking biquad whose gain, centre and bandwidth follow measured
// curves of the mid knob, one curve set for each of the five selector positions. Level and position only
// store their value until a sample rate is known; every design keeps the filter's state.
class SelectableMidEq
{
public:
    static constexpr int positions = 5;

    // Fills the curves.
    void prepare();
    void release();
    void setSampleRate(float fs);
    // The mid knob's engine value in [0, 1]; 0.5 is flat.
    void setLevel(float x);
    // The frequency selector, 0 (lowest centre) to 4.
    void setPosition(int32_t selector);
    void reset() { filter.clearState(); }
    void process(float* buffer, int n) { filter.process(buffer, buffer, n); }

    const TK::BiquadSection& section() const { return filter; }

private:
    // The curves of one selector position over the mid knob: centre, lower and upper band edge in Hz.
    struct Band
    {
        TK::BreakpointTable centre, lower, upper;
    };

    void redesign();

    float sampleRate = 0.0f;
    bool ready = false;
    int32_t selected = 4;
    float level = 0.5f;
    TK::BiquadSection filter;
    TK::BreakpointTable gainDb; // over the mid knob, the same at every position
    Band bands[positions];
};

} // namespace QN::ZRB::FX::VN3
