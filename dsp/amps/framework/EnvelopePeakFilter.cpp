#include "dsp/amps/framework/EnvelopePeakFilter.h"

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/ShortChainSectionRun.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3
{

EnvelopePeakFilter::EnvelopePeakFilter()
    : saturationInputGain(TK::dbToGain(-12.0f)), saturationOutputGain(TK::dbToGain(12.0f))
{
    clipper.setPositiveKnee(1.0f, 0.1f);
    clipper.setNegativeKnee(-100.0f, -100.0f); // the identity down to -100
}

EnvelopePeakFilter::~EnvelopePeakFilter()
{
    if (ready) follower.deactivate();
}

void EnvelopePeakFilter::prepare()
{
    follower.activate();
    follower.setAttack(attackMs);
    follower.setRelease(releaseMs);
    follower.setGainDb(detectorGainDb);
    ready = true;
}

void EnvelopePeakFilter::release()
{
    follower.deactivate();
    ready = false;
}

void EnvelopePeakFilter::setSampleRate(float fs)
{
    sampleRate = fs;
    follower.setSampleRate(fs);
    applyModulation();
}

// The peak goes back to its design at rest as well, so that a reset plays as the first block did.
void EnvelopePeakFilter::reset()
{
    follower.envelope = 0.0f;
    envelopeModulation = 0.0f;
    applyModulation();
    peak.clearState();
}

void EnvelopePeakFilter::setAttackMs(float ms)
{
    attackMs = ms;
    follower.setAttack(ms);
}

void EnvelopePeakFilter::setReleaseMs(float ms)
{
    releaseMs = ms;
    follower.setRelease(ms);
}

void EnvelopePeakFilter::setDetectorGainDb(float dB)
{
    follower.setGainDb(dB);
}

void EnvelopePeakFilter::setGainDb(float dB)
{
    peakGainDb = dB;
    applyModulation();
    if (dB == 0.0f) peak.clearState();
}

void EnvelopePeakFilter::setFrequency(float hz)
{
    frequency = hz;
    applyModulation();
}

void EnvelopePeakFilter::setQ(float value)
{
    q = value;
    applyModulation();
}

void EnvelopePeakFilter::setGainModulation(float depth)
{
    gainDepth = depth;
    applyModulation();
}

void EnvelopePeakFilter::setFrequencyModulation(float depth)
{
    frequencyDepth = depth;
    applyModulation();
}

void EnvelopePeakFilter::setQModulation(float depth)
{
    qDepth = depth;
    applyModulation();
}

void EnvelopePeakFilter::setSaturationInputGainDb(float dB)
{
    saturationInputGain = TK::dbToGain(dB);
}

void EnvelopePeakFilter::setSaturationOutputGainDb(float dB)
{
    saturationOutputGain = TK::dbToGain(dB);
}

void EnvelopePeakFilter::setSaturation(float s)
{
    saturation = std::clamp(s, -1.0f, 1.0f);
    clipper.setPositiveKnee(1.0f, std::abs(saturation));
}

void EnvelopePeakFilter::applyModulation()
{
    if (sampleRate <= 0.0f) return;
    const float m = envelopeModulation;
    designedModulation = m;
    const float dB = peakGainDb * (1.0f + gainDepth * m);
    const float hz = std::clamp(frequency * (1.0f + frequencyDepth * m), 1.0f, 18000.0f);
    const float width = std::max(q * (1.0f + qDepth * m), 0.001f);
    float b[3], a[2];
    TK::designBiquadPeak(b, a, 1.0f, dB, hz, width, sampleRate);
    peak.setCoefficients(b, a);
}

// The envelope, the peak and the knee run on local copies, which the stores to out cannot reach, so that
// their states stay in registers; the peak in the short-chain form, whose recursion waits on one
// multiply-add a sample. A redesign takes the new coefficients into the copy, and the knee's count of
// clipped samples goes back with the states.
template <bool Moving, bool Saturated> void EnvelopePeakFilter::run(const float* in, float* out, int n)
{
    const float attack = follower.attackCoefficient, release = follower.releaseCoefficient;
    const float level = follower.outputGain, dryLevel = dry, wetLevel = wet, step = modulationStep;
    const float inGain = saturationInputGain, outGain = saturationOutputGain;
    const bool peaked = peakGainDb != 0.0f, bendBack = saturation < 0.0f;
    float envelope = follower.envelope, m = envelopeModulation;
    TK::ShortChainBiquadRun section(peak);
    TK::QuadraticKneeClipper knee = clipper;
    for (int i = 0; i < n; ++i)
    {
        const float x = in[i];
        envelope = TK::EnvelopeFollower::follow(envelope, std::abs(x), attack, release);
        m = envelope * level;
        float y = m * x;
        if (peaked) y = section.tick(y);
        if constexpr (Moving)
            if (std::abs(m - designedModulation) > step)
            {
                envelopeModulation = m;
                section.keep(peak);
                applyModulation();
                section = TK::ShortChainBiquadRun(peak);
            }
        if constexpr (Saturated)
        {
            const float z = knee.shape(y * inGain);
            y = (bendBack ? 2.0f * y - z : z) * outGain;
        }
        out[i] = x * dryLevel + y * wetLevel;
    }
    follower.envelope = envelope;
    envelopeModulation = m;
    section.keep(peak);
    clipper.clipCount = knee.clipCount;
}

// The envelope's and the knee's switches each choose a loop of their own, inlined into the clones, so that
// neither is tested per sample.
VANTOR_LATENCY_BOUND void EnvelopePeakFilter::process(const float* in, float* out, int n)
{
    const bool moving = gainDepth != 0.0f || frequencyDepth != 0.0f || qDepth != 0.0f;
    if (saturation != 0.0f)
        moving ? run<true, true>(in, out, n) : run<false, true>(in, out, n);
    else
        moving ? run<true, false>(in, out, n) : run<false, false>(in, out, n);
}

} // namespace QN::ZRB::FX::VN3
