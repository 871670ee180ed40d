#pragma once

#include "dsp/blocks/filters/GraphicEqBand.h"
#include "dsp/blocks/units/KernelCapabilities.h"
#include "dsp/effects/common/EffectKernel.h"

#include <array>

// A stereo bank of 31 peaking bands of prewarped Q 4 at the third-octave centres from 20 Hz to 20 kHz,
// 30 of them with a gain control (the 20 kHz band stays at 0 dB), and an output level. A band at 0 dB is an
// identity and, once its state is at rest, is skipped.
struct TobrinSelk30EQKernel : EffectKernel
{
    static constexpr QN::ZRB::TK::KernelCapabilities capabilities{.channelLists = true};

    static constexpr int bandCount = 31;
    static constexpr std::array<float, bandCount> frequencies = {
        20,  25,   32,   40,   50,   63,   80,   100,  125,  160,  200,  250,   315,   400,   500,  630,
        800, 1000, 1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};
    using Bank = std::array<QN::ZRB::TK::GraphicEQBand, bandCount>;

    TobrinSelk30EQKernel();

    void reset();
    void setSampleRate(float hz);
    // The left bank from input 0 to output 0 and the right one from input 1 to output 1; one buffer
    // for both outputs plays the left bank only.
    void process(const float* const* in, float* const* out, int n);

    // The gain in dB of band `band` of both banks.
    template <int band> void setBandGain(float dB) { setGain(band, dB); }
    void setGain(int band, float dB);
    void setOutputLevel(float dB);

private:
    static void runBank(Bank& bank, const float* in, float* out, int n);

    Bank bankLeft{};
    Bank bankRight{};
    float outputGain = 1.0f;
};
