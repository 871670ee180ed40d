#pragma once

#include "dsp/blocks/filters/DirectSectionRun.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/rate/LookaheadOversampler4x.h"
#include "dsp/effects/common/EffectKernel.h"

#include <array>

// A treble booster with three voicings ("Decade" 0, 1, 2): a second-order high-pass into a measured,
// inverting transistor curve run at four times the rate, then the voicing's tone, high-pass and
// low-pass sections and the volume.
struct TrebleBoosterKernel : EffectKernel
{
    static constexpr int curveSize = 801; // over [-0.2, 0.2], step 0.0005

    float volume = 0.5f;
    int32_t decade = 0;
    QN::ZRB::TK::TransferCurveTable curve;
    QN::ZRB::TK::LookaheadOversampler4x oversampler;
    QN::ZRB::TK::BiquadSection inputFilter; // run in direct form, as the sections below
    QN::ZRB::TK::BiquadMemory inputLast;
    // The sections after the curve run in direct form (their designs here, their memories beside them).
    QN::ZRB::TK::FirstOrderSection decadeTone;
    QN::ZRB::TK::FirstOrderSection decadeHighpass;
    QN::ZRB::TK::FirstOrderSection decadeLowpass;
    QN::ZRB::TK::FirstOrderMemory toneLast, highpassLast, lowpassLast;

    // The transistor curve on its grid, completed once through its measured points.
    static const std::array<float, curveSize>& curveValues();

    void prepare();
    void release();
    void reset();
    void setSampleRate(float hz);
    void setMaxBlockSize(int32_t frames);
    // The knob position 0..1; moves the tone of voicings 1 and 2.
    void setVolume(float x);
    // The voicing 0..2 (truncated; values beyond the ends take the nearest end). Redesigns every
    // filter and resets the kernel.
    void setDecade(float value);
    // In may equal out.
    void process(const float* in, float* out, int n);

private:
    template <typename... After> void run(float* samples, int n, After&... after);
    void designFilters();
    void designTone();
};
