#pragma once

#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/SampleBuffer.h"
#include "dsp/blocks/rate/Halfband.h"

#include <algorithm>

namespace QN::ZRB::FX::VN3
{

// The frame of the '57 kernels that run a preamp half and a power stage of the '57 family one after
// the other on each block: the input trim, the preamp (its own oversampling around its curves), the
// power circuit at the base rate, 2x or 4x between half-band converters, and the output trim. The
// interface trim the preamp's output takes on its way into the power circuit is taken back there, so
// the pair is left out. Preamp: prepare, release, reset, setSampleRate, setMaxBlockSize,
// setOversampling(code), oversamplingCode, process(samples, n) in place. PowerStage: a
// Calder57PowerStage member.
template <typename Preamp, typename PowerStage> class Calder57Kernel
{
public:
    // The trims in dB; the preamp is made from the remaining arguments.
    template <typename... PreampArguments>
    Calder57Kernel(float inputTrimDb, float outputTrimDb, const PreampArguments&... preampArguments)
        : preamp(preampArguments...), inputTrim(TK::dbToGain(inputTrimDb)),
          outputTrim(TK::dbToGain(outputTrimDb))
    {
        clearConverters();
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

    // The preamp's memories to their rest values, the power circuit to its operating point and the
    // power converters cleared, so that a reset kernel plays as a new one.
    void reset()
    {
        preamp.reset();
        power.reset();
        clearConverters();
    }

    void setSampleRate(float fs)
    {
        sampleRate = fs;
        preamp.setSampleRate(fs);
        power.setSampleRate(fs * float(1 << powerCode));
        reset();
    }

    void setMaxBlockSize(int n)
    {
        maxBlockSize = n;
        preamp.setMaxBlockSize(n);
        TK::allocateSampleBuffer(work, 4 * n);
    }

    // On: the preamp at 4x up to 48 kHz and 2x up to 96 kHz, the power circuit at 2x up to 96 kHz; above
    // 96 kHz both keep their codes. Off: both at the base rate. The rate is then applied again, which
    // resets both halves.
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
        for (int at = 0; at < n; at += maxBlockSize)
        {
            const int count = std::min(maxBlockSize, n - at);
            for (int t = 0; t < count; ++t)
                out[at + t] = in[at + t] * inputTrim;
            preamp.process(out + at, count);
            processPowerAmp(out + at, count);
        }
    }

    int preampOversampling() const { return preamp.oversamplingCode(); }
    int powerOversampling() const { return powerCode; }

protected:
    Preamp preamp;
    PowerStage power;

private:
    void clearConverters()
    {
        for (TK::HalfbandState* state : {&up2, &down2, &up4, &down4})
            TK::halfbandStateInit(*state);
    }

    void processPowerAmp(float* samples, int n)
    {
        if (powerCode == 0)
            power.process(samples, n);
        else
        {
            int count = n;
            float* fast = work.data.get();
            if (powerCode == 2)
                TK::halfbandUpsample4x(up4, samples, fast, count);
            else
                TK::halfbandUpsample2x(up2, samples, fast, count);
            power.process(fast, count);
            if (powerCode == 2)
                TK::halfbandDownsample4x(down4, fast, samples, count);
            else
                TK::halfbandDownsample2x(down2, fast, samples, count);
        }
        for (int t = 0; t < n; ++t)
            samples[t] *= outputTrim;
    }

    float sampleRate = 0.0f;
    int maxBlockSize = 0;
    int powerCode = 0; // 0 base rate, 1 2x, 2 4x
    float inputTrim;
    float outputTrim;
    TK::SampleBuffer work;
    TK::HalfbandState up2{}, down2{}, up4{}, down4{};
};

} // namespace QN::ZRB::FX::VN3
