#include "dsp/amps/american/Calder57CustomPellinKernel.h"

#include "dsp/blocks/filters/Decibels.h"

#include <algorithm>

namespace QN::ZRB::FX::VN3
{
namespace
{
// The trim between the halves and its reciprocal: they cancel.
const float interfaceTrim = TK::dbToGain(-25.0f);
const float interfaceGain = 1.0f / interfaceTrim;

constexpr float powerFactor(int code)
{
    return code == 1 ? 2.0f : 1.0f;
}
} // namespace

Calder57CustomPellinKernel::Calder57CustomPellinKernel()
    : inputTrim(TK::dbToGain(-10.0f)), outputTrim(TK::dbToGain(-28.0f))
{
    clearConverters();
}

void Calder57CustomPellinKernel::clearConverters()
{
    for (TK::HalfbandState* state : {&up2, &down2})
        TK::halfbandStateInit(*state);
}

void Calder57CustomPellinKernel::prepare()
{
    input.prepare();
    power.prepare();
    // A kernel prepared again after a release gets back its buffers and its circuit.
    if (maxBlockSize > 0) setMaxBlockSize(maxBlockSize);
    if (sampleRate > 0.0f) setSampleRate(sampleRate);
}

void Calder57CustomPellinKernel::release()
{
    input.release();
    power.release();
    work.init();
}

void Calder57CustomPellinKernel::reset()
{
    input.reset();
    power.reset();
    clearConverters();
}

void Calder57CustomPellinKernel::setSampleRate(float fs)
{
    sampleRate = fs;
    input.setSampleRate(fs);
    power.setSampleRate(fs * powerFactor(powerCode));
    reset();
}

void Calder57CustomPellinKernel::setMaxBlockSize(int n)
{
    maxBlockSize = n;
    input.setMaxBlockSize(n);
    TK::allocateSampleBuffer(work, 2 * n);
}

void Calder57CustomPellinKernel::setOversampling(bool on)
{
    if (!on)
        input.setOversampling(0);
    else if (sampleRate <= 48000.0f)
        input.setOversampling(2);
    else if (sampleRate <= 96000.0f)
        input.setOversampling(1);
    if (!on)
        powerCode = 0;
    else if (sampleRate <= 96000.0f)
        powerCode = 1;
    setSampleRate(sampleRate);
}

void Calder57CustomPellinKernel::process(const float* in, float* out, int n)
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
        processBlock(out + at, count);
    }
}

void Calder57CustomPellinKernel::processBlock(float* samples, int n)
{
    input.process(samples, n);
    for (int t = 0; t < n; ++t)
        samples[t] *= interfaceTrim;
    processPowerAmp(samples, n);
}

void Calder57CustomPellinKernel::processPowerAmp(float* samples, int n)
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
    for (int t = 0; t < n; ++t)
        samples[t] *= outputTrim;
}

} // namespace QN::ZRB::FX::VN3
