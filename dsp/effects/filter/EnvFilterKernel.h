#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/units/EnvelopeFollower.h"
#include "dsp/blocks/units/KernelCapabilities.h"
#include "dsp/effects/common/EffectKernel.h"

#include <array>

// The envelope filter (auto-wah): a resonant low-pass (+2 dB) whose cutoff a peak envelope of the
// playing sweeps up from the "CutOff" setting by up to "Depth". The filter takes one of 64 cutoffs
// (100 Hz to 5 kHz) by 6 resonances (Q 2 to 12) at the start of every 64 samples, counted across
// blocks. Prepared for one input and one or two outputs, or two and two (the envelope of both channels
// drives both).
struct EnvFilterKernel : EffectKernel
{
    static constexpr QN::ZRB::TK::KernelCapabilities capabilities{.channelCounts = true,
                                                                  .channelLists = true};

    static constexpr int rows = 64;
    static constexpr int resonances = 6;
    static constexpr int controlPeriod = 64;

    struct CoefficientSet
    {
        float b[3];
        float a[2];
    };

    int32_t numInputChannels = 0;
    int32_t numOutputChannels = 0;

    void prepare(int inputs, int outputs);
    void release();
    // Clears the filters and the envelope and starts a control period.
    void reset();
    void setSampleRate(float hz);
    // n frames from the inputs to the outputs the channel counts name; in may equal out.
    void process(const float* const* in, float* const* out, int n);

    void setCutoff(float x) { cutoff = x; }
    void setDepth(float x) { depth = x; }
    // Q 2 (resonance index + 1) with the index int(5 x + 0.5).
    void setResonance(float x) { resonanceIndex = int(5.0f * x + 0.5f); }

    // The cutoff of row i: 100 + 4900 i / 63 Hz.
    static float frequencyOf(int row);
    // The row an envelope e (0 to 1 after its mapping) plays.
    int rowFor(float envelope) const;
    int resonance() const { return resonanceIndex; }
    const QN::ZRB::TK::BiquadSection& filter() const { return filters[0]; }

private:
    void controlUpdate();
    void follow(const float* const* in, int from, int m);

    float cutoff = 0.0f;
    float depth = 0.5f;
    int32_t resonanceIndex = 0;
    int32_t controlCounter = 0;
    QN::ZRB::TK::EnvelopeFollower detector;
    std::array<QN::ZRB::TK::BiquadSection, 2> filters{};
    std::array<std::array<CoefficientSet, resonances>, rows> coefficientTable{};
};
