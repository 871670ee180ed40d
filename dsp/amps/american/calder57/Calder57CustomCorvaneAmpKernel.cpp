#include "dsp/amps/american/calder57/Calder57CustomCorvaneAmpKernel.h"

#include "dsp/blocks/filters/Decibels.h"

#include <algorithm>

namespace QN::ZRB::FX::VN3
{

Calder57CustomCorvaneAmpKernel::Calder57CustomCorvaneAmpKernel()
    : inputTrim(TK::dbToGain(-1.5f)), outputTrim(TK::dbToGain(-35.5f))
{
    clearConverters();
}

void Calder57CustomCorvaneAmpKernel::clearConverters()
{
    TK::halfbandStateInit(up2);
    TK::halfbandStateInit(down2);
}

void Calder57CustomCorvaneAmpKernel::prepare()
{
    preamp.prepare();
    power.prepare();
    // A kernel prepared again after a release gets back its buffers and its circuit.
    if (maxBlockSize > 0) setMaxBlockSize(maxBlockSize);
    if (sampleRate > 0.0f) setSampleRate(sampleRate);
}

void Calder57CustomCorvaneAmpKernel::release()
{
    preamp.release();
    power.release();
    work.init();
}

void Calder57CustomCorvaneAmpKernel::reset()
{
    preamp.reset();
    power.reset();
    clearConverters();
}

void Calder57CustomCorvaneAmpKernel::setSampleRate(float fs)
{
    sampleRate = fs;
    preamp.setSampleRate(fs);
    power.setSampleRate(powerCode == 1 ? 2.0f * fs : fs);
    reset();
}

void Calder57CustomCorvaneAmpKernel::setMaxBlockSize(int n)
{
    maxBlockSize = n;
    preamp.setMaxBlockSize(n);
    TK::allocateSampleBuffer(work, 4 * n);
}

void Calder57CustomCorvaneAmpKernel::setOversampling(bool on)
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

void Calder57CustomCorvaneAmpKernel::process(const float* in, float* out, int n)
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
        preamp.process(out + at, out + at, count);
        processPowerAmp(out + at, count);
    }
}

void Calder57CustomCorvaneAmpKernel::processPowerAmp(float* samples, int n)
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
    for (int t = 0; t < n; ++t)
        samples[t] *= outputTrim;
}

} // namespace QN::ZRB::FX::VN3
