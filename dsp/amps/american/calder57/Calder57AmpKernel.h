#pragma once

#include "dsp/amps/framework/OversampledBlock.h"
#include "dsp/amps/framework/TrimmedBlocks.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/SampleBuffer.h"
#include "dsp/blocks/units/KernelCapabilities.h"

#include <algorithm>

namespace QN::ZRB::FX::VN3
{

// The frame of the amp kernels whose power half is a '57-family power stage: an input trim, the preamp
// half (its curves at 4x up to 48 kHz and 2x up to 96 kHz by the oversampling setting), the power stage
// at the base rate or 2x up to 96 kHz, an output trim. The trims between the halves cancel and are not
// applied. Above 96 kHz turning oversampling on keeps both halves' codes.
// Preamp: prepare, release, reset, setSampleRate, setMaxBlockSize, setOversampling(code),
// oversamplingCode(), process(samples, n) in place. Power: a Calder57PowerStage.
template <typename Preamp, typename Power> class Calder57AmpKernel
{
public:
    static constexpr QN::ZRB::TK::KernelCapabilities capabilities{.oversampling = true};

    // The trims in dB; the preamp is made from the remaining arguments.
    template <typename... PreampArguments>
    Calder57AmpKernel(float inputTrimDb, float outputTrimDb, const PreampArguments&... preampArguments)
        : preamp(preampArguments...), inputTrim(TK::dbToGain(inputTrimDb)),
          outputTrim(TK::dbToGain(outputTrimDb))
    {
    }

    void prepare()
    {
        preamp.prepare();
        power.prepare();
        // A kernel prepared again after a release gets back its buffers and its circuit.
        if (maxBlockSize > 0) setMaxBlockSize(maxBlockSize);
        if (sampleRate > 0.0f) setSampleRate(sampleRate);
    }

    void release()
    {
        preamp.release();
        power.release();
        work.init();
    }

    // The preamp cleared, the power circuit back to its operating point, the converters cleared (what
    // they hold of the last blocks would play after the reset).
    void reset()
    {
        preamp.reset();
        power.reset();
        powerRate.clear();
    }

    void setSampleRate(float fs)
    {
        sampleRate = fs;
        preamp.setSampleRate(fs);
        power.setSampleRate(powerCode == 1 ? 2.0f * fs : fs);
        reset();
    }

    void setMaxBlockSize(int n)
    {
        maxBlockSize = n;
        preamp.setMaxBlockSize(n);
        TK::allocateSampleBuffer(work, 2 * n);
    }

    // Both halves' codes by the rate, then the rate applied again (the circuits restart).
    void setOversampling(bool on)
    {
        if (!on)
            preamp.setOversampling(0);
        else if (sampleRate <= 48000.0f)
            preamp.setOversampling(2);
        else if (sampleRate <= 96000.0f)
            preamp.setOversampling(1);
        if (!on)
            powerCode = 0;
        else if (sampleRate <= 96000.0f)
            powerCode = 1;
        setSampleRate(sampleRate);
    }

    void process(const float* in, float* out, int n)
    {
        if (!work.data || !power.isReady())
        {
            std::fill(out, out + std::max(n, 0), 0.0f);
            return;
        }
        runInTrimmedBlocks(in, out, n, maxBlockSize, inputTrim,
                           [this](float* samples, int count) { processBlock(samples, count); });
    }

    int preampOversampling() const { return preamp.oversamplingCode(); }
    int powerOversampling() const { return powerCode; }
    const Preamp& preampHalf() const { return preamp; }
    const Power& powerHalf() const { return power; }

protected:
    Preamp preamp;
    Power power;

private:
    void processBlock(float* samples, int n)
    {
        preamp.process(samples, n);
        powerRate.process(samples, work.data.get(), n, powerCode,
                          [this](float* block, int count) { power.process(block, count); });
        for (int t = 0; t < n; ++t)
            samples[t] *= outputTrim;
    }

    float sampleRate = 0.0f;
    int maxBlockSize = 0;
    int powerCode = 0;
    float inputTrim;
    float outputTrim;
    TK::SampleBuffer work;
    OversampledBlock powerRate;
};

} // namespace QN::ZRB::FX::VN3
