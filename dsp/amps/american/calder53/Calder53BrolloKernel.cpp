#include "dsp/amps/american/calder53/Calder53BrolloKernel.h"

#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionCopies.h"

namespace QN::ZRB::FX::VN3
{

Calder53BrolloKernel::Calder53BrolloKernel() : Calder57AmpKernel(0.0f, -35.0f)
{
    lowPeak.init();
    highPeak.init();
}

void Calder53BrolloKernel::clearState()
{
    Calder57AmpKernel::clearState();
    lowPeak.clearState();
    highPeak.clearState();
}

void Calder53BrolloKernel::designStages()
{
    Calder57AmpKernel::designStages();
    const float fs = sampleRate();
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

void Calder53BrolloKernel::processPowerAmp(float* samples, int n)
{
    Calder57AmpKernel::processPowerAmp(samples, n);
    if (version != 0) return;
    // Both peaks in one pass on local copies, so that their recursions overlap.
    TK::onSectionCopies(
        [samples, n](TK::BiquadSection& low, TK::BiquadSection& high)
        {
            for (int t = 0; t < n; ++t)
                samples[t] = high.tick(low.tick(samples[t]));
        },
        lowPeak, highPeak);
}

} // namespace QN::ZRB::FX::VN3
