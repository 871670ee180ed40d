/*
 * Adds a two-peak EQ to the shared preamp and power-amp path, heard at version 0 alone. Each
 * override calls the base method by name and then does the EQ's part, so the peaks are designed
 * and cleared with both halves.
 */
#include "dsp/amps/american/calder53/Calder53BrolloKernel.h"

#include "dsp/blocks/filters/BiquadSeriesSystem.h"
#include "dsp/blocks/filters/FilterDesigners.h"

namespace QN::ZRB::FX::VN3
{

Calder53BrolloKernel::Calder53BrolloKernel() : Calder57AmpKernel(0.0f, -35.0f) {}

void Calder53BrolloKernel::clearState()
{
    Calder57AmpKernel::clearState();
    peaks.reset();
}

void Calder53BrolloKernel::designStages()
{
    Calder57AmpKernel::designStages();
    const float fs = sampleRate();
    std::array<TK::BiquadSection, 2> sections{};
    float b[3], a[2];
    TK::designBiquadPeakBandwidth(b, a, 1.0f, 2.6f, 314.0f, 0.52f, fs);
    sections[0].setCoefficients(b, a);
    TK::designBiquadPeakBandwidth(b, a, 1.0f, 3.6f, 1890.0f, 0.667f, fs);
    sections[1].setCoefficients(b, a);
    // Each peak's states in the basis that keeps a low corner's precision in chunks.
    TK::ChunkedSystem<4>::System system = TK::biquadSeriesSystem(sections);
    TK::coupleSectionStates(system);
    peaks.design(system);
    // The base designStages clears through its own clearState, which does not reach the peaks.
    peaks.reset();
}

void Calder53BrolloKernel::setVersion(float value)
{
    // Any non-zero value gives 1, so 0.5 does too.
    version = value != 0.0f ? 1 : 0;
    power.setVersion(version);
}

void Calder53BrolloKernel::processPowerAmp(float* samples, int n)
{
    Calder57AmpKernel::processPowerAmp(samples, n);
    if (version == 0) peaks.process(samples, samples, n);
}

} // namespace QN::ZRB::FX::VN3
