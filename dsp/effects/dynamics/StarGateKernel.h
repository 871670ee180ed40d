#pragma once

#include "dsp/blocks/filters/ChunkedSystem.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/OneStatePortStep.h"
#include "dsp/blocks/filters/SampleBuffer.h"
#include "dsp/blocks/filters/SinglePortStateSpaceFilter.h"
#include "dsp/blocks/units/EnvelopeFollower.h"
#include "dsp/blocks/units/KernelCapabilities.h"
#include "dsp/effects/common/EffectKernel.h"

// A two-layer noise gate. A compander of two peak followers is transparent for loud signals and expands
// quiet ones downward, 1:2 below a knee at threshold² (-60 to -10 dB). A side chain emphasises the
// treble of the companded signal and charges a capacitor through a diode; the capacitor voltage sets
// the cut-off of two one-pole low-passes on the output, from a closed cut-off set by the filter setting
// (444 Hz at 0 to 15 kHz at 1) to far above the audio band. Publishes the product of the block's
// extreme normalising and restoring factors.
struct StarGateKernel : EffectKernel
{
    static constexpr QN::ZRB::TK::KernelCapabilities capabilities{.publishedMeter = true};

    // What a model fixes at creation: the filter setting and the release mode.
    struct Numbers
    {
        float filterSetting = 0.5f;
        float releaseMode = 0.0f;
    };

    float threshold = 0.5f;
    float filterSetting = 0.5f; // 0..1 over 40 .. 4000 Hz on a log scale
    int32_t releaseMode = 0;
    QN::ZRB::TK::EnvelopeFollower expanderDetector; // runs at twice the rate
    float lastNormalised = 0.0f;
    QN::ZRB::TK::EnvelopeFollower restoreDetector;
    QN::ZRB::TK::FirstOrderSection sidechainFilter1, sidechainFilter2; // the side chain's designs
    QN::ZRB::TK::ChunkedSystem<2> sidechainRun;                        // which run in chunks
    QN::ZRB::TK::StateSpaceFilter1fSinglePort gateCell;
    QN::ZRB::TK::OneStatePortKept gateRun; // the capacitor's run state across blocks
    QN::ZRB::TK::SampleBuffer sidechainBuffer;
    QN::ZRB::TK::FirstOrderSection gateFilter1, gateFilter2;
    float detectorPeak = -1.0f;
    float restorePeak = -1.0f;

    StarGateKernel() = default;
    explicit StarGateKernel(const Numbers& numbers);
    void prepare();
    void release();
    // Clears the envelopes, the last normalised sample, the filter states and the gate cell.
    void reset();
    void setSampleRate(float fs);
    void setMaxBlockSize(int32_t frames);
    // n must not exceed the block size; in may equal out.
    void process(const float* in, float* out, int n);
    // -30 dB at 0 to -5 dB at 1.
    void setThreshold(float x);
    // Release 50.66 ms when on, 506.6 ms when off.
    void setReleaseMode(float mode);
    void setFilter(float p) { filterSetting = p; }
    // The filter knob 0..1: a frequency on the curve through (0, 40 Hz) .. (1, 4000 Hz), as its position
    // on the log scale.
    void setFilterKnob(float v);
    float runtimeValue() const { return detectorPeak * restorePeak; }

    // The frequency of the filter knob's position v.
    static float filterKnobFrequency(float v);

private:
    void findFactors(const float* in, int n);
    void normaliseAndCharge(const float* in, float* out, int n);
    void restoreAndFilter(float* out, int n);
};
