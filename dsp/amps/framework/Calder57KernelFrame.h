#pragma once

#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/SampleBuffer.h"
#include "dsp/blocks/rate/Halfband.h"

#include <algorithm>

namespace QN::ZRB::FX::VN3
{

// What the kernels built on the '57 power-stage family share: a preamp half (prepare, release,
// setSampleRate, setMaxBlockSize, setOversampling with codes 0 none, 1 2x, 2 4x) and a power stage run
// at the base rate or 2x, the oversampling setting's codes, the life cycle and the block loop. Derived
// gives setSampleRate (calling applyRate, then its own reset) and processBlock(samples, n) for at most
// the maximum block size, called after the input trim.
template <typename Derived, typename Preamp, typename Power> class Calder57KernelFrame
{
public:
    void prepare()
    {
        preamp.prepare();
        power.prepare();
        // A kernel prepared again after a release gets back its buffers and its circuit.
        if (maxBlockSize > 0) setMaxBlockSize(maxBlockSize);
        if (sampleRate > 0.0f) self().setSampleRate(sampleRate);
    }

    void release()
    {
        preamp.release();
        power.release();
        work.init();
    }

    void setMaxBlockSize(int n)
    {
        maxBlockSize = n;
        preamp.setMaxBlockSize(n);
        TK::allocateSampleBuffer(work, 4 * n);
    }

    // On: the preamp at 4x up to 48 kHz and 2x up to 96 kHz, the power stage at 2x up to 96 kHz; above
    // 96 kHz both codes stay. Off: both at the base rate. The rate is applied again (a reset).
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
        self().setSampleRate(sampleRate);
    }

    void process(const float* in, float* out, int n)
    {
        if (!work.data || !power.isReady() || !preamp.isReady())
        {
            std::fill(out, out + std::max(n, 0), 0.0f);
            return;
        }
        for (int at = 0; at < n; at += maxBlockSize)
        {
            const int count = std::min(maxBlockSize, n - at);
            for (int t = 0; t < count; ++t)
                out[at + t] = in[at + t] * inputTrim;
            self().processBlock(out + at, count);
        }
    }

    int preampOversampling() const { return preamp.oversamplingCode(); }
    int powerOversampling() const { return powerCode; }

protected:
    Calder57KernelFrame(float inputTrimGain, float outputTrimGain)
        : inputTrim(inputTrimGain), outputTrim(outputTrimGain)
    {
        clearConverters();
    }

    // Stores the rate and passes it to both halves, the power stage at its oversampled rate.
    void applyRate(float fs)
    {
        sampleRate = fs;
        preamp.setSampleRate(fs);
        power.setSampleRate(powerCode == 1 ? 2.0f * fs : fs);
    }

    void clearConverters()
    {
        TK::halfbandStateInit(up2);
        TK::halfbandStateInit(down2);
    }

    // The power stage over n samples in place, at 2x through the half-band pair with power code 1.
    void runPowerStage(float* samples, int n)
    {
        if (powerCode == 1)
        {
            int count = n;
            TK::halfbandUpsample2x(up2, samples, work.data.get(), count);
            power.process(work.data.get(), count);
            TK::halfbandDownsample2x(down2, work.data.get(), samples, count);
        }
        else
            power.process(samples, n);
    }

    // The -25 dB trim at the end of the preamp half and its reciprocal at the start of the power half,
    // for the kernels that have the pair: they cancel.
    static void crossInterface(float* samples, int n)
    {
        static const float trim = TK::dbToGain(-25.0f);
        static const float gain = 1.0f / trim;
        for (int t = 0; t < n; ++t)
            samples[t] = samples[t] * trim * gain;
    }

    void applyOutputTrim(float* samples, int n) const
    {
        for (int t = 0; t < n; ++t)
            samples[t] *= outputTrim;
    }

    float sampleRate = 0.0f;
    int maxBlockSize = 0;
    int powerCode = 0;
    float inputTrim;
    float outputTrim;
    Preamp preamp;
    Power power;

private:
    Derived& self() { return static_cast<Derived&>(*this); }

    TK::SampleBuffer work;
    TK::HalfbandState up2{}, down2{};
};

} // namespace QN::ZRB::FX::VN3
