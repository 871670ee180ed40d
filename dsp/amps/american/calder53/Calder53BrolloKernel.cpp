#include "dsp/amps/american/calder53/Calder53BrolloKernel.h"

#include "dsp/blocks/filters/FilterDesigners.h"

namespace QN::ZRB::FX::VN3
{

Calder53BrolloKernel::Calder53BrolloKernel() : Calder57KernelFrame(TK::dbToGain(0.0f), TK::dbToGain(-35.0f))
{
    lowPeak.init();
    highPeak.init();
}

void Calder53BrolloKernel::reset()
{
    preamp.clearState();
    power.reset();
    lowPeak.clearState();
    highPeak.clearState();
    clearConverters();
}

void Calder53BrolloKernel::setSampleRate(float fs)
{
    applyRate(fs);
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

void Calder53BrolloKernel::setVersion(float value)
{
    version = value != 0.0f ? 1 : 0;
    power.setVersion(version);
}

void Calder53BrolloKernel::processBlock(float* samples, int n)
{
    preamp.process(samples, samples, n);
    crossInterface(samples, n);
    runPowerStage(samples, n);
    if (version == 0)
    {
        lowPeak.process(samples, samples, n);
        highPeak.process(samples, samples, n);
    }
    applyOutputTrim(samples, n);
}

} // namespace QN::ZRB::FX::VN3
