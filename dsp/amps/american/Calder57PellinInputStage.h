#pragma once

#include "dsp/amps/framework/OversampledCurveStep.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/SampleBuffer.h"
#include "dsp/blocks/filters/TransferCurveTable.h"

namespace QN::ZRB::FX::VN3
{

// The preamp half of the small single-ended '57 kernel: the instruments input (half level), a shelf
// that takes 5.65 dB off towards DC, and the first triode as an inverting static curve from grid volts
// to plate volts, run at 4x, 2x or the base rate by its oversampling code (2, 1, 0).
class Calder57PellinInputStage
{
public:
    Calder57PellinInputStage();

    void prepare();
    void release();
    // Clears the shelf and the half-band states.
    void reset();
    void setSampleRate(float fs);
    void setMaxBlockSize(int n);
    void setInstruments(int on) { instruments = on; }
    void setOversampling(int code) { oversampling = code; }
    int oversamplingCode() const { return oversampling; }
    bool isReady() const { return ready; }

    // n samples in place, n at most the maximum block size.
    void process(float* samples, int n);

private:
    bool ready = false;
    float sampleRate = 0.0f;
    int maxBlockSize = 0;
    int instruments = 0;
    int oversampling = 2;
    TK::TransferCurveTable curve;
    TK::BiquadSectionD shelf; // double: its poles lie within 1e-3 of z = 1
    OversampledCurveStep curveStep;
    TK::SampleBuffer work;
};

} // namespace QN::ZRB::FX::VN3
