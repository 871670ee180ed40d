#include "dsp/amps/american/calder53/Calder53BrolloKernel.h"

#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"

#include <algorithm>

namespace QN::ZRB::FX::VN3
{
namespace
{
// The trim between the halves and its reciprocal: they cancel.
const float interfaceTrim = TK::dbToGain(-25.0f);
const float interfaceGain = 1.0f / interfaceTrim;
} // namespace

Calder53BrolloKernel::Calder53BrolloKernel() : inputTrim(TK::dbToGain(0.0f)), outputTrim(TK::dbToGain(-35.0f))
{
    clearConverters();
    lowPeak.init();
    highPeak.init();
}

void Calder53BrolloKernel::clearConverters()
{
    TK::halfbandStateInit(up2);
    TK::halfbandStateInit(down2);
}

void Calder53BrolloKernel::prepare()
{
    stage.prepare();
    power.prepare();
    // A kernel prepared again after a release gets back its buffers and its circuit.
    if (maxBlockSize > 0) setMaxBlockSize(maxBlockSize);
    if (sampleRate > 0.0f) setSampleRate(sampleRate);
}

void Calder53BrolloKernel::release()
{
    stage.release();
    power.release();
    work.init();
}

void Calder53BrolloKernel::reset()
{
    stage.clearState();
    power.reset();
    lowPeak.clearState();
    highPeak.clearState();
    clearConverters();
}

void Calder53BrolloKernel::setSampleRate(float fs)
{
    sampleRate = fs;
    stage.setSampleRate(fs);
    power.setSampleRate(powerCode == 1 ? 2.0f * fs : fs);
    designVersionEq();
    reset();
}

void Calder53BrolloKernel::designVersionEq()
{
    if (sampleRate <= 0.0f) return;
    float b[3], a[2];
    TK::designBiquadPeakBandwidth(b, a, 1.0f, 2.6f, 314.0f, 0.52f, sampleRate);
    lowPeak.setCoefficients(b, a);
    TK::designBiquadPeakBandwidth(b, a, 1.0f, 3.6f, 1890.0f, 0.667f, sampleRate);
    highPeak.setCoefficients(b, a);
}

void Calder53BrolloKernel::setMaxBlockSize(int n)
{
    maxBlockSize = n;
    stage.setMaxBlockSize(n);
    TK::allocateSampleBuffer(work, 4 * n);
}

void Calder53BrolloKernel::setOversampling(bool on)
{
    if (!on)
        stage.setOversampling(0);
    else if (sampleRate <= 48000.0f)
        stage.setOversampling(2);
    else if (sampleRate <= 96000.0f)
        stage.setOversampling(1);
    if (!on)
        powerCode = 0;
    else if (sampleRate <= 96000.0f)
        powerCode = 1;
    setSampleRate(sampleRate);
}

void Calder53BrolloKernel::setVersion(float value)
{
    version = value != 0.0f ? 1 : 0;
    power.setVersion(version);
}

void Calder53BrolloKernel::process(const float* in, float* out, int n)
{
    if (!work.data || !power.isReady() || !stage.isReady())
    {
        std::fill(out, out + std::max(n, 0), 0.0f);
        return;
    }
    for (int at = 0; at < n; at += maxBlockSize)
    {
        const int count = std::min(maxBlockSize, n - at);
        float* block = out + at;
        for (int t = 0; t < count; ++t)
            block[t] = in[at + t] * inputTrim;
        stage.process(block, block, count);
        for (int t = 0; t < count; ++t)
            block[t] *= interfaceTrim;
        processPowerAmp(block, count);
    }
}

void Calder53BrolloKernel::processPowerAmp(float* samples, int n)
{
    for (int t = 0; t < n; ++t)
        samples[t] *= interfaceGain;
    if (powerCode == 1)
    {
        int count = n;
        TK::halfbandUpsample2x(up2, samples, work.data.get(), count);
        power.process(work.data.get(), count);
        TK::halfbandDownsample2x(down2, work.data.get(), samples, count);
    }
    else
        power.process(samples, n);
    if (version == 0)
    {
        lowPeak.process(samples, samples, n);
        highPeak.process(samples, samples, n);
    }
    for (int t = 0; t < n; ++t)
        samples[t] *= outputTrim;
}

} // namespace QN::ZRB::FX::VN3
