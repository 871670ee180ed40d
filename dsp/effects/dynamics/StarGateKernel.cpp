#include "dsp/effects/dynamics/StarGateKernel.h"

#include "dsp/blocks/convolution/SimdKernel.h"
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

namespace
{
// The expander's follower, two rounds per sample at twice the rate: it tracks the normalised signal,
// whose factor -1/max(threshold, envelope) divides the input (the follower's output gain is 1). The
// normalised sample's size is the input's size times 1/max(...), so that its sign and size wait on no more
// than the division.
struct Normaliser
{
    float attack, release, floor;
    float env, size, least;

    [[gnu::always_inline]] float step(float x)
    {
        const float xSize = std::fabs(x);
        float reciprocal = 0.0f;
#pragma GCC unroll 2
        for (int round = 0; round < 2; ++round)
        {
            env = EnvelopeFollower::follow(env, size, attack, release);
            const float divisor = std::max(floor, env);
            reciprocal = 1.0f / divisor;
            least = std::min(least, -reciprocal);
            size = xSize / divisor;
        }
        return x * -reciprocal;
    }
};

// The treble of the normalised signal charges the capacitor through the diode; the step gives the
// capacitor voltage lowered by the filter setting's bias.
struct Charger
{
    StateSpaceFilter1fSinglePort::Stepper cell;
    float r, bias;

    [[gnu::always_inline]] float step(float treble)
    {
        const float seen = r;
        const auto diode = [seen](float v)
        { return v < diodeKnee ? 0.0f : (v - diodeKnee) / (diodeResistance - seen); };
        cell.step({std::clamp(treble, -sidechainLimit, sidechainLimit)}, diode);
        return cell.x[0] - bias;
    }
};

// The restoring follower on the normalised signal, and the two gate low-passes whose corner the
// capacitor moves every sample.
struct Restorer
{
    float attack, release, gain, fs;
    float env, most;
    FirstOrderSection first, second;

    [[gnu::always_inline]] float step(float y, float bias)
    {
        env = EnvelopeFollower::follow(env, std::fabs(y), attack, release);
        const float g = -(gain * env);
        most = std::max(most, g);
        const float cutoff = hzPerVolt * bias + openCutoff;
        designOnePoleLowpass(first.b, first.a, 1.0f, cutoff, fs);
        second.setCoefficients(first.b, first.a);
        return second.tick(first.tick(y * g));
    }
};
} // namespace

// Each loop runs on local copies, which the stores cannot reach, so that its states stay in registers:
// the expander with the side chain's filters (whose recursions overlap), the capacitor, then the
// restoring stage. The AVX2 clone selects the followers' coefficients in one blend, which shortens the
// expander's chain, and fuses no multiply-adds, so that the sums are the plain build's.
VANTOR_UNFUSED_SIMD_KERNEL void StarGateKernel::process(const float* in, float* out, int n)
{
    const EnvelopeFollower& ex = expanderDetector;
    float* treble = sidechainBuffer.data.get();
    Normaliser normaliser{ex.attackCoefficient, ex.releaseCoefficient,     threshold,
                          ex.envelope,          std::fabs(lastNormalised), -1.0f};
    FirstOrderSection side1 = sidechainFilter1, side2 = sidechainFilter2;
    float last = lastNormalised;
    for (int i = 0; i < n; ++i)
    {
        last = normaliser.step(in[i]);
        out[i] = last;
        treble[i] = side2.tick(side1.tick(last));
    }
    expanderDetector.envelope = normaliser.env;
    lastNormalised = last;
    detectorPeak = normaliser.least;
    sidechainFilter1 = side1;
    sidechainFilter2 = side2;
    chargeCapacitor(n);
    restoreAndFilter(out, n);
}

// The buffer's treble becomes the capacitor voltage lowered by the filter setting's bias.
void StarGateKernel::chargeCapacitor(int n)
{
    float* s = sidechainBuffer.data.get();
    Charger charger{gateCell.stepper(), gateCell.R[0], 11.3f * (1.0f - filterSetting) + 9.0f * filterSetting};
    for (int i = 0; i < n; ++i)
        s[i] = charger.step(s[i]);
    gateCell.keep(charger.cell);
}

void StarGateKernel::restoreAndFilter(float* out, int n)
{
    const EnvelopeFollower& re = restoreDetector;
    const float* bias = sidechainBuffer.data.get();
    Restorer restorer{re.attackCoefficient, re.releaseCoefficient,
                      re.outputGain,        sampleRate,
                      re.envelope,          -1.0f,
                      gateFilter1,          gateFilter2};
    for (int i = 0; i < n; ++i)
        out[i] = restorer.step(out[i], bias[i]);
    gateFilter1 = restorer.first;
    gateFilter2 = restorer.second;
    restoreDetector.envelope = restorer.env;
    restorePeak = restorer.most;
}
