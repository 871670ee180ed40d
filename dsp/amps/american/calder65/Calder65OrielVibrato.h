#pragma once

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/Float4.h"
#include "dsp/blocks/filters/TransferCurveTable.h"

namespace QN::ZRB::FX::VN3
{

// The optical vibrato: a lamp driven by a cycle whose shape moves from a smooth wave at the slowest
// Speed (3.34 Hz) to a steep, held one at the fastest (12.21 Hz), and two photoresistor filters whose
// gain and corners follow the lamp level L = I·w + 1 - I (I the Intensity, w the wave in [0.2, 1]),
// redesigned every sample.
class Calder65OrielVibrato
{
public:
    Calder65OrielVibrato();

    // Loads the two wave shapes; the Intensity starts at 0 (no depth until it is set).
    void prepare();
    void release();
    void setSampleRate(float fs);
    // Phase 0, filter states cleared.
    void reset();
    // s in [0, 1]: the rate 3.34 + s (12.21 - 3.34) Hz and the blend of the two shapes.
    void setSpeed(float s);
    void setIntensity(float i) { intensity = i; }

    // n samples in place.
    void process(float* samples, int n);
    // The same, each sample first through `before` (the section ahead of the vibrato in its channel), whose
    // recursion then runs beside the vibrato's in one pass: the same values as before.process ahead.
    void process(float* samples, int n, TK::BiquadSection& before);
    // Moves the cycle on by n samples without processing (the channel is not heard).
    void advance(int n);

    float rate() const { return rateHz; }
    float phase() const { return cyclePhase; }
    // The lamp level at a phase, by the current Speed and Intensity.
    float level(float phase) const;

private:
    // Both sections' designs at several levels, lane for lane, on Float4 or Simd::Float8 lanes.
    template <typename V> struct Designs
    {
        TK::FirstOrderDesign<V> low, high;
    };
    template <typename V> V levels(V phase) const;
    template <typename V> Designs<V> designs(V level) const;
    // The bilinear map of gain (1 + c s) / (pole + c s).
    template <typename V> TK::FirstOrderDesign<V> shelf(V gain, V pole, float c) const;
    // process with a float(float) step ahead of the vibrato's sections in their sample loop.
    template <typename Before> void run(float* samples, int n, Before&& before);

    float sampleRate = 0.0f;
    float speed = 0.0f;
    float rateHz = 3.34f;
    float intensity = 0.5f;
    float increment = 0.0f;
    float cyclePhase = 0.0f;
    TK::TransferCurveTable smoothWave, steepWave;
    TK::FirstOrderSection lowLight, highLight;
};

} // namespace QN::ZRB::FX::VN3
