#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/SampleBuffer.h"
#include "dsp/blocks/filters/TableIndex.h"
#include "dsp/blocks/units/EnvelopeFollower.h"
#include "dsp/effects/common/EffectKernel.h"

#include <array>

// A dynamic hiss filter: the input's envelope picks one of 64 low-passes between 270 Hz and 1870 Hz, so
// that quiet passages are darkened; "Depth" lowers the whole range. The output is raised by 2 dB. The
// pick is made at the first sample of every stretch of the largest block, counted by the kernel, so
// that full blocks pick at their start and the output does not depend on how blocks are split.
struct NoiseFilterKernel : EffectKernel
{
    static constexpr int filterCount = 64;

    float openness = 0.0f; // 1 - Depth
    QN::ZRB::TK::EnvelopeFollower detector;
    QN::ZRB::TK::BiquadSection filter;
    std::array<QN::ZRB::TK::BiquadSection, filterCount> lowpassTable{};
    QN::ZRB::TK::SampleBuffer envelopeBuffer;
    int32_t stretchPosition = 0; // samples since the last pick

    void prepare();
    void release();
    // Clears the filter state and the envelope; the next sample picks a filter.
    void reset();
    void setSampleRate(float fs);
    void setMaxBlockSize(int32_t frames);
    // n must not exceed the block size; in may equal out.
    void process(const float* in, float* out, int n);
    // 0..1; a value outside stands at the nearer end, NaN at 0.
    void setDepth(float x) { openness = 1.0f - QN::ZRB::TK::clampOrLow(x, 0.0f, 1.0f); }
    // The table entry a block whose envelope starts at `envelope` plays through.
    int filterIndexFor(float envelope) const;
};
