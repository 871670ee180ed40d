#pragma once

#include "dsp/blocks/units/CompressorCore.h"
#include "dsp/blocks/units/KernelCapabilities.h"
#include "dsp/effects/common/EffectKernel.h"

// The compressor of the acoustic effects: a feed-forward core with a fixed threshold of -30 dBFS, an
// amount ("Compression") by which the gain moves toward holding the level at the threshold, and a
// make-up gain of 16.6·compression^1.6 dB plus the output level. Publishes the core's gain.
struct AcousticCompressorKernel : EffectKernel
{
    static constexpr QN::ZRB::TK::KernelCapabilities capabilities{.publishedMeter = true};

    QN::ZRB::TK::CompressorCore core;
    float compression = 0.0f;
    float output = 0.0f; // dB

    AcousticCompressorKernel() = default;
    AcousticCompressorKernel(const AcousticCompressorKernel&) = delete;
    AcousticCompressorKernel& operator=(const AcousticCompressorKernel&) = delete;
    ~AcousticCompressorKernel()
    {
        if (prepared) release();
    }

    void prepare();
    void release();
    // The reported gain returns to 1 and the envelope to 0: a reset kernel plays as a fresh one.
    void reset();
    void setSampleRate(float fs);
    // in may equal out.
    void process(const float* in, float* out, int n);
    void setCompression(float x);
    void setOutput(float dB);
    // The core's current gain, 1 without reduction.
    float runtimeValue() const { return core.currentGain; }

private:
    void updateMakeup();
};
