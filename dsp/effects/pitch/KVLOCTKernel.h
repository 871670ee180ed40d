#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/SampleBuffer.h"
#include "dsp/blocks/units/EnvelopeFollower.h"
#include "dsp/blocks/units/ParameterSmoother.h"
#include "dsp/effects/common/EffectKernel.h"

#include <cstdint>

// A bass octave down: a flip-flop toggled by a peak comparator on the low-passed input runs at half
// the input frequency and weighs the input itself by 1.5 and 0.5 on alternate periods, which adds a
// sub-octave that keeps the input's waveform. "Texture" low-passes that signal, "Blend" mixes it with
// the direct signal and "Volume" sets the level (both smoothed).
struct KVLOCTKernel : EffectKernel
{
    QN::ZRB::TK::BiquadSection inputHighpass;
    QN::ZRB::TK::BiquadSection detectorLowpass;
    QN::ZRB::TK::EnvelopeFollower positiveFollower;
    QN::ZRB::TK::EnvelopeFollower negativeFollower;
    int32_t comparator = 0;
    int32_t toggle = 0;
    int32_t previousComparator = 0;
    float textureCutoff = 200.0f;
    QN::ZRB::TK::ParameterSmoother blend;
    QN::ZRB::TK::ParameterSmoother volume;
    QN::ZRB::TK::BiquadSection octaveHighpass;
    QN::ZRB::TK::BiquadSection textureLowpass;
    QN::ZRB::TK::SampleBuffer scratch;

    void prepare();
    void release();
    // Clears the filters and the envelopes and restarts the comparator and the flip-flop at 0.
    void reset();
    void setSampleRate(float hz);
    void setMaxBlockSize(int32_t frames);
    // Texture cutoff 80 Hz · e^(2.2380466 x): 80 Hz at 0, 750 Hz at 1.
    void setTexture(float x);
    void setBlend(float x) { blend.target = x; }
    // Volume 2 x: twice the level at 1.
    void setVolume(float x) { volume.target = 2.0f * x; }
    // n must not exceed the block size; in may equal out. The input is high-passed into the scratch
    // buffer, so the caller's block stays as it is.
    void process(const float* in, float* out, int n);

private:
    void designFilters();
};
