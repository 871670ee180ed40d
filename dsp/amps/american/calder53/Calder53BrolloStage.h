#pragma once

#include "dsp/amps/framework/OversampledCurveStep.h"
#include "dsp/amps/framework/ThreeKnobToneStack.h"
#include "dsp/blocks/filters/ChunkedSystem.h"
#include "dsp/blocks/filters/SampleBuffer.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"
#include "dsp/blocks/filters/TransferCurveTable.h"

namespace QN::ZRB::FX::VN3
{

// The '53 amp's preamp gain stage as an inverting curve over [-2, 8] V in steps of 0.01 V.
const std::array<float, 1001>& brolloStageCurve();

// The Volume and Tone network at engine values tone and volume (0..1; Tone tapered by x^3.321928,
// Volume limited to [1e-7, 0.99]), each entry computed in single precision; the output is state 3.
ContinuousSystem<4> brolloToneNetwork(float tone, float volume);

// The preamp half of the small '53 amp: an input gain, the first triode as an inverting curve
// (oversampled by its code: 0 none, 1 2x, 2 4x) and the four-state network of its Volume and Tone
// controls at the base rate.
class Calder53BrolloStage
{
public:
    Calder53BrolloStage();

    void prepare();
    void release();
    void setSampleRate(float fs);
    void setMaxBlockSize(int n);
    void setOversampling(int code) { oversampling = code; }
    int oversamplingCode() const { return oversampling; }
    void setTone(float x);
    void setVolume(float x);
    // Zeroes the network's and the half-band stages' states.
    void reset();
    bool isReady() const { return ready; }

    // n samples (at most the maximum block size) in place.
    void process(float* samples, int n);

private:
    void rebuild();

    bool ready = false;
    float sampleRate = 0.0f;
    int maxBlockSize = 0;
    int oversampling = 2;
    OversampledCurveStep curveRate;
    TK::SampleBuffer work;
    TK::TransferCurveTable curve;
    float tone = 1.0f, volume = 1.0f;
    TK::StateSpaceFilter4d toneNetwork; // the design, which toneRun runs in chunks
    TK::ChunkedSystem<4> toneRun;
    float inputGain;
};

} // namespace QN::ZRB::FX::VN3
