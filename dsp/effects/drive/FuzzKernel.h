#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/effects/common/EffectKernel.h"

#include <span>

// The fuzz: an input filter, a drive gain that grows with the square of its
// knob, a bias, a measured transfer curve, an optional DC blocker and an output
// volume. The pedals built on it differ in their filters, drive range, bias and
// curve.
struct FuzzKernel : EffectKernel
{
    enum class InputFilter
    {
        onePoleLowpass,  // at inputHz
        biquadHighShelf, // inputDb at inputHz with shelf slope inputSlope
    };
    struct Numbers
    {
        InputFilter input = InputFilter::onePoleLowpass;
        float inputHz = 500.0f;
        float inputDb = 0.0f;
        float inputSlope = 1.0f;
        float driveDb = 40.0f; // gain = 1 + 10^(driveDb/20)·x²
        float bias = 0.0f;     // added before the curve
        // The curve, sampled uniformly over [curveMin, curveMax] and flat beyond.
        std::span<const float> curve{};
        float curveMin = -1.0f;
        float curveMax = 1.0f;
        float dcBlockHz = 0.0f; // the high-pass after the curve; 0: none
    };

    explicit FuzzKernel(const Numbers& numbers);

    void prepare();
    void release();
    void reset();
    void setSampleRate(float fs);
    // Needs a prepared kernel; in may equal out.
    void process(const float* in, float* out, int n);

    // Knob positions 0..1.
    void setDrive(float x);  // gain 1 + 10^(driveDb/20)·x²
    void setVolume(float x); // volume 0.5·x

    Numbers numbers;
    float gain;
    float volume = 0.5f;
    QN::ZRB::TK::BiquadSection inputFilter;
    QN::ZRB::TK::FirstOrderSection dcBlock;
    QN::ZRB::TK::TransferCurveTable curve;
    // The curve's output at rest, the bias alone. The curve is read relative to
    // it, so that the DC blocker never sees the bias's constant: engaging the
    // pedal does not thump, and silence in gives silence out.
    float rest = 0.0f;

private:
    float driveFactor;
};
