#pragma once

#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/units/CountedPhase.h"
#include "dsp/blocks/units/ModulatedDelayLine.h"

#include <cstdint>

namespace QN::ZRB::TK
{

// Two-channel chorus: each channel runs through its own modulated delay line around a 12 ms centre,
// and one oscillator moves the two delays in opposite directions. The output carries a fixed +2 dB.
class StereoChorus
{
public:
    enum Waveform : int32_t
    {
        triangle = 0,
        sine = 1,
    };

    StereoChorus() = default;
    StereoChorus(const StereoChorus&) = delete;
    StereoChorus& operator=(const StereoChorus&) = delete;
    ~StereoChorus();

    void init();
    // Frees both lines and both waveforms; init builds them again.
    void release();
    // Sizes both lines for 20 ms and one sample.
    void setSampleRate(float fs);
    // x in [0, 1]: 0.1 Hz .. 8.7 Hz with a square law.
    void setRate(float x);
    // x in [0, 1]: depth 0 .. 8.
    void setDepth(float x);
    // Wet share x/2.
    void setMix(float x) { mix = 0.5f * x; }
    // Waveform 0 = triangle, 1 = sine; other values are limited to that range.
    void setMode(int mode);
    void clear();
    // Both inputs are read before either output is written, so in[1] may be in[0] and out[0] may be in[0].
    void process(const float* const* in, float* const* out, int n);
    // The first channel alone, through its line; in may equal out.
    void processFirst(const float* in, float* out, int n);

    bool isBuilt() const { return built; }
    float rate() const { return rateHz; }
    float centreDelay() const { return centreSamples; }
    float depthDelay() const { return depthSamples; }

private:
    void updateDerived();
    template <int Channels> void run(const float* const* in, float* const* out, int n);

    bool built = false;
    float sampleRate = 0.0f;
    float rateHz = 0.1f;
    float depth = 0.0f;
    float mix = 0.0f;
    CountedPhase phase;
    float phaseIncrement = 0.0f;
    float depthSamples = 0.0f;
    float centreSamples = 0.0f;
    int32_t waveform = triangle;
    TransferCurveTable waveforms[2];
    ModulatedDelayLine lines[2];
};

} // namespace QN::ZRB::TK
