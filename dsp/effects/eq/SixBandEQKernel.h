#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/GraphicEqBand.h"
#include "dsp/effects/common/EffectKernel.h"

#include <array>

// A fixed +15 dB input shelf at 6.5 kHz, five peaking bands with prewarped Q 1.41 at 100, 200, 400,
// 800 and 1600 Hz, a 2 kHz first-order shelf for the sixth control and a fixed 3150 Hz low-pass. The
// sixth control holds the shelf at +10 dB at most and adds what lies above as broadband gain.
struct SixBandEQKernel : EffectKernel
{
    static constexpr int peakCount = 5;
    static constexpr std::array<float, peakCount> frequencies = {100, 200, 400, 800, 1600};

    SixBandEQKernel();

    void reset();
    void setSampleRate(float hz);
    void process(const float* in, float* out, int n);

    // The gain in dB of control `band` (0..4 the peaks, 5 the shelf).
    template <int band> void setBand(float dB) { setGain(band, dB); }
    void setGain(int band, float dB);

private:
    void designHighShelf();

    QN::ZRB::TK::FirstOrderSection inputShelf;
    std::array<QN::ZRB::TK::GraphicEQBand, peakCount> bands{};
    QN::ZRB::TK::FirstOrderSection highShelf;
    QN::ZRB::TK::FirstOrderSection lowpass;
    float shelfGainDb = 0.0f;
    float extraGain = 1.0f;
};
