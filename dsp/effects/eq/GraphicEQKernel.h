#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/effects/common/EffectKernel.h"

#include <array>

// Six peaking bands at 100, 300, 800, 1600, 3200 and 6400 Hz, each with its own gain, and an output
// gain. A band at exactly 0 dB is skipped and keeps its state. The equalisers differ in their bands' Q.
struct GraphicEQKernel : EffectKernel
{
    static constexpr int bandCount = 6;
    static constexpr std::array<float, bandCount> frequencies = {100, 300, 800, 1600, 3200, 6400};

    struct Numbers
    {
        float q = 0.4f;
    };

    explicit GraphicEQKernel(const Numbers& numbers) : numbers(numbers) {}

    void reset();
    void setSampleRate(float hz);
    void process(const float* in, float* out, int n);

    // The gain in dB of band `band`.
    template <int band> void setBandGain(float dB) { setGain(band, dB); }
    void setGain(int band, float dB);
    void setGainDb(float dB);

    const QN::ZRB::TK::BiquadSection& section(int band) const { return bands[size_t(band)]; }

private:
    void design(int band);

    Numbers numbers;
    std::array<QN::ZRB::TK::BiquadSection, bandCount> bands{};
    std::array<float, bandCount> bandGain{};
    float outputGain = 1.0f;
};
