#pragma once

#include "dsp/blocks/units/KernelCapabilities.h"
#include "dsp/blocks/units/PeakMeter.h"
#include "dsp/effects/common/EffectKernel.h"
#include "dsp/effects/dynamics/LinkedLeveller.h"

// A two-knob compressor: a sensitivity gain of 0 to 33 dB, then a peak leveller that holds the envelope of
// the boosted signal at full scale (an infinite ratio above 1.0), then the output level. Mono, mono to
// stereo or linked stereo by the channel counts it is prepared with; it keeps input and output peak
// readings, which nothing shows.
struct CompressorKernel : EffectKernel
{
    static constexpr QN::ZRB::TK::KernelCapabilities capabilities{.channelCounts = true,
                                                                  .channelLists = true};

    LinkedLeveller leveller;
    float inputGain = 9.772372f; // +19.8 dB
    float outputGain = 0.5929f;  // 0.77²
    float inputPeak = 0.0f;
    float outputPeak = 0.0f;
    QN::ZRB::TK::PeakMeter inputMeters[2];
    QN::ZRB::TK::PeakMeter outputMeters[2];

    CompressorKernel() = default;
    CompressorKernel(const CompressorKernel&) = delete;
    CompressorKernel& operator=(const CompressorKernel&) = delete;
    ~CompressorKernel()
    {
        if (prepared) release();
    }

    void prepare(int inputs, int outputs);
    void release();
    // Clears the gain and the envelope; the meters keep theirs.
    void reset();
    void setSampleRate(float fs);
    void process(const float* const* in, float* const* out, int n);
    // Output level x².
    void setOutput(float x) { outputGain = x * x; }
    // Input gain 33·x dB.
    void setSensitivity(float x);
};
