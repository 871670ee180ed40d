#include "dsp/effects/dynamics/StarGateKernel.h"

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/Float4.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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
    gateRun = {};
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
// The expander's follower, two rounds per sample at twice the rate: it tracks the normalised signal, the
// input divided by max(threshold, envelope) (the follower's output gain is 1). A round moves the
// envelope to k env + (1 - k) size with size = |x| / divisor, the attack's candidate in the even lanes
// and the release's in the odd ones, and env·divisor <= |x| (the rise) picks one into every lane by a
// mask, so that the envelope and the divisor stay spread over the lanes. The factors of a block (the
// reciprocals of the divisors after each sample's second round) go to a buffer.
struct Normaliser
{
    Float4 keeps, rests; // attack and release (and their complements) in the even and the odd lanes
    Float4 floor;
    Float4 env, divisor, least;

    // The block's first round, towards the size the last block's final sample left.
    void begin(float lastSize)
    {
        env = Float4{} + EnvelopeFollower::follow(env[0], lastSize, keeps[0], keeps[1]);
        settle();
    }

    // After begin: each round divides both candidates' shares by the divisor.
    void exactFactors(const float* in, float* factors, int n)
    {
        runFactors(in, factors, n,
                   [this](float xSize)
                   {
                       const float exact = 1.0f / divisor[0];
                       pick(rests * xSize / divisor + keeps * env, xSize);
                       return exact;
                   });
    }

    // After begin: each round takes 1/divisor from the exact reciprocal of the divisor two rounds before, r,
    // to first order: 1/d = r (2 - d r) to a relative error (1 - d r)², so that the round waits on a product
    // and a difference instead of a division; the exact reciprocals come beside it. False, and the block to
    // be run again exactly, when a divisor moved by more than `tolerance` over two rounds, which keeps
    // the envelope within about tolerance² of the exact one.
    bool factorsAhead(const float* in, float* factors, int n)
    {
        constexpr float tolerance = 1e-3f;
        float older = 1.0f / divisor[0], old = older, worst = 0.0f;
        runFactors(in, factors, n,
                   [&](float xSize)
                   {
                       const float exact = 1.0f / divisor[0];
                       const float r = older;
                       older = old;
                       old = exact;
                       const Float4 share = rests * (xSize * r);
                       const Float4 moved = (keeps * env + (share + share)) - share * r * divisor;
                       worst = std::max(worst, std::fabs(1.0f - divisor[0] * r));
                       pick(moved, xSize);
                       return exact;
                   });
        return worst <= tolerance;
    }

    float envelope() const { return env[0]; }
    float leastDivisor() const { return least[0]; }

private:
    // A sample's factor comes from the next sample's first round.
    template <typename Round>
    [[gnu::always_inline]] void runFactors(const float* in, float* factors, int n, Round round)
    {
        float xSize = std::fabs(in[0]);
        round(xSize);
        for (int i = 1; i < n; ++i)
        {
            factors[i - 1] = round(xSize);
            xSize = std::fabs(in[i]);
            round(xSize);
        }
        factors[n - 1] = 1.0f / divisor[0];
    }

    [[gnu::always_inline]] void pick(Float4 moved, float xSize)
    {
        const Float4 swapped = __builtin_shufflevector(moved, moved, 1, 0, 3, 2);
        const Lanes4 oddLanes{0, -1, 0, -1};
        const Lanes4 own = (env * divisor <= xSize) ^ oddLanes;
        env = own ? moved : swapped;
        settle();
    }

    [[gnu::always_inline]] void settle()
    {
        divisor = floor < env ? env : floor;
        least = divisor < least ? divisor : least;
    }
};

// The diode's current against the open-circuit voltage at its port: (v - knee) / (diode resistance - R)
// above the knee, by the reciprocal of the resistance.
struct DiodeCurrent
{
    float perVolt;
    [[gnu::always_inline]] float operator()(float v) const
    {
        const float over = v - diodeKnee;
        return over < 0.0f ? 0.0f : over * perVolt;
    }
};

// The treble of the normalised signal charges the capacitor through the diode; the step gives the
// capacitor voltage lowered by the filter setting's bias.
struct Charger
{
    OneStatePortStep<DiodeCurrent> cell;
    float bias;

    [[gnu::always_inline]] float step(float treble)
    {
        return cell.tick(std::clamp(treble, -sidechainLimit, sidechainLimit)) - bias;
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
        // The unit-gain one-pole low-pass at the cut-off, c/(c + fs) and (c - fs)/(c + fs) with c = pi fc,
        // from one division.
        const float c = std::numbers::pi_v<float> * (hzPerVolt * bias + openCutoff);
        const Float4 terms = Float4{c, c - fs} / (c + fs);
        first.b[0] = first.b[1] = terms[0];
        first.a[0] = terms[1];
        second.setCoefficients(first.b, first.a);
        return second.tick(first.tick(y * g));
    }
};
} // namespace

// Each loop runs on local copies, which the stores cannot reach, so that its states stay in registers:
// the expander with the side chain's filters (whose recursions overlap), the capacitor, then the
// restoring stage. The AVX2 clone selects the followers' coefficients in blends and fuses no
// multiply-adds, so that the sums are the plain build's.
VANTOR_UNFUSED_SIMD_KERNEL void StarGateKernel::process(const float* in, float* out, int n)
{
    if (n <= 0)
    {
        detectorPeak = restorePeak = -1.0f;
        return;
    }
    const EnvelopeFollower& ex = expanderDetector;
    float* factors = sidechainBuffer.data.get();
    const float attack = ex.attackCoefficient, release = ex.releaseCoefficient;
    const Float4 keeps{attack, release, attack, release};
    const Float4 rests = 1.0f - keeps;
    Normaliser normaliser{keeps,    rests,          Float4{} + threshold, Float4{} + ex.envelope,
                          Float4{}, Float4{} + 1.0f};
    normaliser.begin(std::fabs(lastNormalised));
    const Normaliser begun = normaliser;
    if (!normaliser.factorsAhead(in, factors, n))
    {
        normaliser = begun;
        normaliser.exactFactors(in, factors, n);
    }
    expanderDetector.envelope = normaliser.envelope();
    // The most negative factor -1/divisor, that of the least divisor (1 when none is below 1).
    detectorPeak = -(1.0f / normaliser.leastDivisor());
    normaliseAndCharge(in, out, n);
    restoreAndFilter(out, n);
}

// The input times the buffer's factors becomes the normalised output; its treble, through the side
// chain's filters, becomes the capacitor voltage lowered by the filter setting's bias in the buffer.
void StarGateKernel::normaliseAndCharge(const float* in, float* out, int n)
{
    float* s = sidechainBuffer.data.get();
    FirstOrderSection side1 = sidechainFilter1, side2 = sidechainFilter2;
    Charger charger{{gateCell, DiodeCurrent{1.0f / (diodeResistance - gateCell.R[0])}, gateRun},
                    11.3f * (1.0f - filterSetting) + 9.0f * filterSetting};
    for (int i = 0; i < n; ++i)
    {
        out[i] = in[i] * -s[i];
        s[i] = charger.step(side2.tick(side1.tick(out[i])));
    }
    lastNormalised = out[n - 1];
    sidechainFilter1 = side1;
    sidechainFilter2 = side2;
    charger.cell.keepIn(gateCell, gateRun);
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
