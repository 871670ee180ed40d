#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/QuadraticKneeClipper.h"
#include "dsp/blocks/units/EnvelopeFollower.h"

namespace QN::ZRB::FX::VN3
{

// A signal scaled by its own envelope, through a peaking section whose gain,
// centre and Q can follow that envelope, optionally saturated on one side, and
// mixed with the dry signal.
class EnvelopePeakFilter
{
public:
    EnvelopePeakFilter();
    ~EnvelopePeakFilter();
    EnvelopePeakFilter(const EnvelopePeakFilter&) = delete;
    EnvelopePeakFilter& operator=(const EnvelopePeakFilter&) = delete;

    // Activates the follower with the stored times and detector gain.
    void prepare();
    void release();
    void setSampleRate(float fs);
    void reset();
    // out may equal in.
    void process(const float* in, float* out, int n);

    void setAttackMs(float ms);
    void setReleaseMs(float ms);
    // The follower's gain only; prepare applies the stored detector gain again.
    void setDetectorGainDb(float dB);
    void setDryLevel(float level) { dry = level; }
    void setWetLevel(float level) { wet = level; }
    // 0 dB switches the peaking section off and clears its state.
    void setGainDb(float dB);
    void setFrequency(float hz);
    void setQ(float q);
    void setGainModulation(float depth);
    void setFrequencyModulation(float depth);
    void setQModulation(float depth);
    void setSaturationInputGainDb(float dB);
    void setSaturationOutputGainDb(float dB);
    // Amount and sign in [-1, 1]: the knee starts at |s|; negative amounts add
    // the bent part back with its sign flipped. 0 is off.
    void setSaturation(float s);
    // A moving peak is designed again only once the modulation has moved by more than `step` from the
    // value of its last design (0, the default: at every change).
    void setModulationStep(float step) { modulationStep = step; }

    float modulation() const { return envelopeModulation; }
    const TK::BiquadSection& peakSection() const { return peak; }

private:
    void applyModulation();
    // process for one choice of its switches.
    template <bool Moving, bool Saturated> void run(const float* in, float* out, int n);

    bool ready = false;
    float sampleRate = 0.0f;
    float attackMs = 2.0f;
    float releaseMs = 500.0f;
    float detectorGainDb = 6.0f;
    float dry = 0.5f;
    float wet = 1.0f;
    float peakGainDb = 7.5f;
    float frequency = 1000.0f;
    float q = 1.0f;
    float gainDepth = 0.0f, frequencyDepth = 0.75f, qDepth = 0.0f;
    float saturationInputGain;
    float saturationOutputGain;
    float saturation = 0.1f;
    float envelopeModulation = 0.0f;
    float designedModulation = 0.0f, modulationStep = 0.0f;
    TK::EnvelopeFollower follower;
    TK::QuadraticKneeClipper clipper;
    TK::BiquadSection peak;
};

} // namespace QN::ZRB::FX::VN3
