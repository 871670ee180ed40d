#pragma once

#include "dsp/blocks/fft/RealFFT.h"
#include "dsp/blocks/units/KernelCapabilities.h"
#include "dsp/effects/common/EffectKernel.h"

#include <memory>
#include <vector>

// Adds a voice an octave below the input to the direct signal, made by a phase vocoder: Hann-windowed
// frames of N samples at a hop of N/4, each bin's true frequency estimated from its phase advance,
// halved and moved to the bin of half its index. The voice lags the input by N samples (1024, or 512
// in low-power mode).
struct AcousticBassMakerKernel : EffectKernel
{
    static constexpr QN::ZRB::TK::KernelCapabilities capabilities{.lowPowerMode = true};

    struct Bin
    {
        float magnitude, frequency; // frequency in bins
    };

    // Frames of 1024 samples at a hop of 256 (512 and 128 in low-power mode).
    void prepare() { prepareFrames(lowPower ? 512 : 1024, lowPower ? 128 : 256); }
    void prepareFrames(int frameSize, int hopSize);
    void release();
    void reset();
    void setSampleRate(float hz) { setSampleRateValue(hz); }
    void setMaxBlockSize(int32_t frames);
    void setLowPowerMode(bool on);
    void process(const float* in, float* out, int n);

    void setLevelParameter(float x) { direct = x; }
    void setPedalPosition(float x) { octave = x; }

    int latency() const { return frameSize; }

private:
    void processFrame();
    void analyse();
    void shiftDownAnOctave();
    void synthesise();

    bool lowPower = false;
    float direct = 0.5f;
    float octave = 0.5f;
    int32_t frameSize = 0;
    int32_t frameCounter = 0;
    int32_t ringIndex = 0;
    int32_t hop = 0;
    int32_t binCount = 0;
    float overlap = 4.0f;
    float expectedAdvance = 0.0f;
    std::vector<float> inputRing, outputRing, frame, synthesis, octaveBuffer, window;
    std::vector<float> previousPhase, phaseSum;
    std::vector<Bin> analysis, shifted;
    std::unique_ptr<QN::ZRB::TK::RealFFT> fft;
};
