#include "dsp/amps/american/calder53/Calder53BrolloKernel.h"

#include "dsp/blocks/filters/FilterDesigners.h"

namespace QN::ZRB::FX::VN3
{

Calder53BrolloKernel::Calder53BrolloKernel() : Calder57AmpKernel(0.0f, -35.0f)
{
    lowPeak.init();
    highPeak.init();
}

void Calder53BrolloKernel::reset()
{
    Calder57AmpKernel::reset();
    lowPeak.clearState();
    highPeak.clearState();
}

void Calder53BrolloKernel::setSampleRate(float fs)
{
    Calder57AmpKernel::setSampleRate(fs);
    float b[3], a[2];
    TK::designBiquadPeakBandwidth(b, a, 1.0f, 2.6f, 314.0f, 0.52f, fs);
    lowPeak.setCoefficients(b, a);
    TK::designBiquadPeakBandwidth(b, a, 1.0f, 3.6f, 1890.0f, 0.667f, fs);
    highPeak.setCoefficients(b, a);
    lowPeak.clearState();
    highPeak.clearState();
}

void Calder53BrolloKernel::setVersion(float value)
{
    version = value != 0.0f ? 1 : 0;
    power.setVersion(version);
}

void Calder53BrolloKernel::process(const float* in, float* out, int n)
{
    Calder57AmpKernel::process(in, out, n);
    if (version != 0) return;
    lowPeak.process(out, out, n);
    highPeak.process(out, out, n);
}

} // namespace QN::ZRB::FX::VN3
