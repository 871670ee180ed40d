#include "dsp/effects/dynamics/StarGateKernel.h"

#include "dsp/blocks/filters/FilterDesigners.h"

#include <algorithm>
#include <cmath>

using namespace QN::ZRB::TK;

namespace
{
constexpr float attackMs = 16.033363f;
constexpr float fastReleaseMs = 50.656876f, slowReleaseMs = 506.56873f;
constexpr float sidechainLimit = 11.2f;
constexpr float diodeKnee = 0.7f, diodeResistance = 0.1f;
constexpr float hzPerVolt = 6402.272f, openCutoff = 72789.8f;

// The filter knob's curve: (position, Hz) points joined by straight lines.
constexpr float knobPositions[] = {0.0f, 0.2397f, 0.3873f, 0.6311f, 0.7689f, 1.0f};
constexpr float knobFrequencies[] = {40.0f, 400.0f, 800.0f, 1000.0f, 2000.0f, 4000.0f};
} // namespace

StarGateKernel::StarGateKernel(const Numbers& numbers)
{
    filterSetting = numbers.filterSetting;
    releaseMode = int32_t(numbers.releaseMode);
}

void StarGateKernel::prepare()
{
    for (EnvelopeFollower* follower : {&expanderDetector, &restoreDetector})
    {
        follower->activate();
        follower->setAttack(attackMs);
    }
    setReleaseMode(float(releaseMode));
    gateCell.allocate();
    markPrepared();
}

void StarGateKernel::release()
{
    expanderDetector.deactivate();
    restoreDetector.deactivate();
    gateCell.release();
    sidechainBuffer.init();
    markReleased();
}

void StarGateKernel::reset()
{
    expanderDetector.envelope = 0.0f;
    restoreDetector.envelope = 0.0f;
    lastNormalised = 0.0f;
    for (FirstOrderSection* section : {&sidechainFilter1, &sidechainFilter2, &gateFilter1, &gateFilter2})
        section->clearState();
    gateCell.resetState();
    detectorPeak = restorePeak = -1.0f;
}

void StarGateKernel::setSampleRate(float fs)
{
    setSampleRateValue(fs);
    expanderDetector.setSampleRate(2.0f * fs);
    restoreDetector.setSampleRate(fs);
    bilinearFirstOrder(sidechainFilter1.b, sidechainFilter1.a, 0.0f, -1.034e-4f, 1.0f, 2.632e-5f, fs);
    bilinearFirstOrder(sidechainFilter2.b, sidechainFilter2.a, 0.0f, -2.632e-4f, 1.0f, 2.209e-5f, fs);
    if (!prepared) return; // the cell's blocks exist once prepared
    // The capacitor discharging through its resistor (56 ms), charged by the diode's current at the port.
    gateCell.A[0] = -17.857143f;
    gateCell.Bu[0] = 0.0f;
    gateCell.Bi[0] = 1e6f;
    gateCell.Cp[0] = -1.0f;
    gateCell.Du[0] = 1.0f;
    gateCell.E[0] = -1000.0f;
    gateCell.discretize(fs);
}

void StarGateKernel::setMaxBlockSize(int32_t frames)
{
    maxBlockSize = frames;
    allocateSampleBuffer(sidechainBuffer, frames);
}

void StarGateKernel::setThreshold(float x)
{
    threshold = std::pow(10.0f, (-30.0f * (1.0f - x) - 5.0f * x) / 20.0f);
}

void StarGateKernel::setReleaseMode(float mode)
{
    releaseMode = int32_t(mode);
    const float ms = releaseMode != 0 ? fastReleaseMs : slowReleaseMs;
    expanderDetector.setRelease(ms);
    restoreDetector.setRelease(ms);
}

float StarGateKernel::filterKnobFrequency(float v)
{
    int k = 1;
    while (k < 5 && v > knobPositions[k])
        ++k;
    const float t = (v - knobPositions[k - 1]) / (knobPositions[k] - knobPositions[k - 1]);
    return knobFrequencies[k - 1] + t * (knobFrequencies[k] - knobFrequencies[k - 1]);
}

void StarGateKernel::setFilterKnob(float v)
{
    setFilter(std::log10(filterKnobFrequency(v) / 40.0f) / 2.0f);
}

// Two rounds per sample at twice the rate: the follower tracks the normalised signal, whose factor
// -1/max(threshold, envelope) divides the input.
void StarGateKernel::normalise(const float* in, float* out, int n)
{
    const float attack = expanderDetector.attackCoefficient, release = expanderDetector.releaseCoefficient;
    const float gain = expanderDetector.outputGain, floor = threshold;
    float env = expanderDetector.envelope, a = lastNormalised, least = -1.0f;
    for (int i = 0; i < n; ++i)
        for (int round = 0; round < 2; ++round)
        {
            env = EnvelopeFollower::follow(env, std::fabs(a), attack, release);
            const float f = -1.0f / std::max(floor, env * gain);
            least = std::min(least, f);
            a = in[i] * f;
            out[i] = a;
        }
    expanderDetector.envelope = env;
    lastNormalised = a;
    detectorPeak = least;
}

// The treble of the normalised signal charges the capacitor through the diode; the buffer becomes the
// capacitor voltage lowered by the filter setting's bias.
void StarGateKernel::chargeCapacitor(int n)
{
    float* s = sidechainBuffer.data.get();
    const float r = gateCell.R[0];
    const auto diode = [r](float v)
    { return v < diodeKnee ? 0.0f : (v - diodeKnee) / (diodeResistance - r); };
    const float bias = 11.3f * (1.0f - filterSetting) + 9.0f * filterSetting;
    for (int i = 0; i < n; ++i)
    {
        gateCell.step(std::clamp(s[i], -sidechainLimit, sidechainLimit), diode);
        s[i] = gateCell.x[0] - bias;
    }
}

void StarGateKernel::restoreAndFilter(float* out, int n)
{
    const float attack = restoreDetector.attackCoefficient, release = restoreDetector.releaseCoefficient;
    const float gain = restoreDetector.outputGain, fs = sampleRate;
    const float* bias = sidechainBuffer.data.get();
    float env = restoreDetector.envelope, most = -1.0f;
    // Both sections as locals, so that their corner, moved every sample, and their states stay in
    // registers.
    FirstOrderSection first = gateFilter1, second = gateFilter2;
    for (int i = 0; i < n; ++i)
    {
        const float y = out[i];
        env = EnvelopeFollower::follow(env, std::fabs(y), attack, release);
        const float g = -(gain * env);
        most = std::max(most, g);
        const float cutoff = hzPerVolt * bias[i] + openCutoff;
        designOnePoleLowpass(first.b, first.a, 1.0f, cutoff, fs);
        second.setCoefficients(first.b, first.a);
        out[i] = second.tick(first.tick(y * g));
    }
    gateFilter1 = first;
    gateFilter2 = second;
    restoreDetector.envelope = env;
    restorePeak = most;
}

void StarGateKernel::process(const float* in, float* out, int n)
{
    normalise(in, out, n);
    sidechainFilter1.process(out, sidechainBuffer.data.get(), n);
    sidechainFilter2.process(sidechainBuffer.data.get(), sidechainBuffer.data.get(), n);
    chargeCapacitor(n);
    restoreAndFilter(out, n);
}
