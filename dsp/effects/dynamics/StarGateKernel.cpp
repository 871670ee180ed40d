#include "dsp/effects/dynamics/StarGateKernel.h"

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/Float4.h"
#include "dsp/blocks/filters/SectionSeriesSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

using namespace QN::ZRB::TK;

namespace
{
constexpr float attackMs = 16.033363f;
constexpr float fastReleaseMs = 50.656876f, slowReleaseMs = 506.56873f;
constexpr float sidechainLimit = 11.2f;
// How far a divisor may stray from the reciprocal its step took, 1 - d r, which leaves the step's shares
// within about its square of the exact ones; a block beyond it is run again exactly.
constexpr float strayLimit = 1e-2f;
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
    sidechainRun.reset();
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
    sidechainRun.design(sectionSeriesSystem(sidechainFilter1, sidechainFilter2));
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

float leastLane(Float4 v)
{
    return std::min(std::min(v[0], v[1]), std::min(v[2], v[3]));
}

Float4 magnitude(Float4 v)
{
    return v < 0.0f ? -v : v;
}

// A sample's two rounds as one step of the envelope e before it. A round is k e + (1 - k) min(|x| / T,
// |x| / e), the lesser of the two divisors' shares, and of the attack's and the release's the greater is
// the follower's pick (the attack's exactly when the envelope rises, its coefficient being the lesser). With
// 1/e taken to first order about a reciprocal r of an earlier divisor, r (2 - e r), every share is a line in
// e, and two rounds on one line compose into one: a step waits on a multiply-add, a min and a max. r is that
// of the divisor at the start of the chunk before; the first rounds, taken exactly afterwards, measure how
// far the divisors strayed.
struct EnvelopeSteps
{
    static constexpr int chunk = 4;
    float keep[2], rest[2], keep2[2], rest2[2];
    float floor, perFloor;

    float reciprocal(float e) const { return 1.0f / std::max(floor, e); }

    // Writes the envelope before each sample to `befores`.
    void run(float e, const float* in, float* befores, int n) const
    {
        float r = reciprocal(e);
        int start = 0;
        for (; start + chunk <= n; start += chunk)
        {
            const float next = reciprocal(e);
            e = stepChunk(e, linesOf(loadFloat4(in + start), r), befores + start, chunk);
            r = next;
        }
        if (start == n) return;
        float x[chunk] = {};
        std::memcpy(x, in + start, sizeof(float) * size_t(n - start));
        stepChunk(e, linesOf(loadFloat4(x), r), befores + start, n - start);
    }

private:
    // The two rounds' lines of a chunk's samples, the attack's and the release's, on the floor's divisor
    // and on the envelope's.
    struct Lines
    {
        float floorSlope[2];
        Float4 floorOffset[2], slope[2], offset[2];
    };

    [[gnu::always_inline]] static float stepChunk(float e, const Lines& lines, float* befores, int count)
    {
        for (int k = 0; k < count; ++k)
        {
            befores[k] = e;
            const float attack = std::min(lines.floorSlope[0] * e + lines.floorOffset[0][k],
                                          lines.slope[0][k] * e + lines.offset[0][k]);
            const float release = std::min(lines.floorSlope[1] * e + lines.floorOffset[1][k],
                                           lines.slope[1][k] * e + lines.offset[1][k]);
            e = std::max(attack, release);
        }
        return e;
    }

    [[gnu::always_inline]] Lines linesOf(Float4 x, float r) const
    {
        const Float4 size = magnitude(x);
        const Float4 sizeR = size * r, sizeR2 = sizeR * r, onFloor = size * perFloor;
        Lines lines{{keep2[0], keep2[1]}, {}, {}, {}};
        for (int k = 0; k < 2; ++k)
        {
            const Float4 once = keep[k] - rest[k] * sizeR2;
            lines.floorOffset[k] = rest2[k] * onFloor;
            lines.slope[k] = once * once;
            lines.offset[k] = (once + 1.0f) * (2.0f * rest[k] * sizeR);
        }
        return lines;
    }
};

// Each sample's first round taken exactly from the envelope before it: the sample's factor, 1/divisor
// after the round, the least divisor of both rounds and how far the divisors strayed from the reciprocal
// their step took.
struct FirstRounds
{
    Float4 keepA, keepR, floor;
    Float4 least, worst;
    float last; // the envelope after the block's last first round

    // `factors` holds the envelopes before the samples and receives their factors.
    void run(const EnvelopeSteps& steps, const float* in, float* factors, int n)
    {
        static_assert(EnvelopeSteps::chunk == 4);
        float r = steps.reciprocal(factors[0]);
        int i = 0;
        for (; i + 4 <= n; i += 4)
        {
            const float next = steps.reciprocal(factors[i]);
            const Float4 factor = quad(loadFloat4(in + i), loadFloat4(factors + i), Float4{} + r);
            storeFloat4(factors + i, factor);
            last = afterLast[3];
            r = next;
        }
        if (i == n) return;
        // A short quad repeats its last sample in the spare lanes.
        float x[4], before[4];
        for (int k = 0; k < 4; ++k)
        {
            x[k] = in[std::min(i + k, n - 1)];
            before[k] = factors[std::min(i + k, n - 1)];
        }
        const Float4 factor = quad(loadFloat4(x), loadFloat4(before), Float4{} + r);
        std::memcpy(factors + i, &factor, sizeof(float) * size_t(n - i));
        last = afterLast[3];
    }

    Float4 afterLast; // the envelopes after the last quad's first rounds

    [[gnu::always_inline]] Float4 quad(Float4 x, Float4 e, Float4 r)
    {
        const Float4 size = magnitude(x);
        const Float4 divisor = floor < e ? e : floor;
        const Float4 share = size / divisor;
        afterLast = share + (e <= share ? keepA : keepR) * (e - share);
        const Float4 divisorAfter = floor < afterLast ? afterLast : floor;
        least = least < divisor ? least : divisor;
        least = least < divisorAfter ? least : divisorAfter;
        const Float4 strayed = magnitude(1.0f - divisor * r),
                     strayedAfter = magnitude(1.0f - divisorAfter * r);
        worst = worst < strayed ? strayed : worst;
        worst = worst < strayedAfter ? strayedAfter : worst;
        return 1.0f / divisorAfter;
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

    // The treble in `s` becomes the capacitor voltage lowered by the bias, four samples at a time.
    void run(float* s, int n)
    {
        const float ad = cell.ad;
        const Float4 powers{1.0f, ad, ad * ad, ad * ad * ad};
        const float fourSteps = powers[2] * powers[2];
        int i = 0;
        for (; i + 4 <= n; i += 4)
        {
            const Float4 treble = loadFloat4(s + i);
            const Float4 limited = treble < -sidechainLimit  ? -sidechainLimit
                                   : sidechainLimit < treble ? sidechainLimit
                                                             : treble;
            // With the diode off and the capacitor driven by its port alone, it decays: the port's
            // open-circuit voltage is the input's share and the decaying state's.
            const Float4 before = powers * cell.z;
            const Float4 open = cell.cz * before + cell.du * limited;
            if (cell.p == 0.0f && cell.bud == 0.0f && allLanes(open <= diodeKnee))
            {
                storeFloat4(s + i, before * ad - bias);
                cell.z *= fourSteps;
                cell.sPrev = limited[3];
                cell.open = open[3];
                continue;
            }
            for (int k = 0; k < 4; ++k)
                s[i + k] = step(s[i + k]);
        }
        for (; i < n; ++i)
            s[i] = step(s[i]);
    }

private:
    [[gnu::always_inline]] float step(float treble)
    {
        return cell.tick(std::clamp(treble, -sidechainLimit, sidechainLimit)) - bias;
    }
};

// The restoring follower on the normalised signal, and the two gate low-passes whose corner the
// capacitor moves every sample. The follower's step is the greater of the attack's and the release's
// (the attack's exactly when the envelope rises, its coefficient being the lesser), and a low-pass steps
// its state alone, s' = b (1 - a) u - a s, the output b u + s beside it, so that each recursion waits on
// one multiply-add.
struct Restorer
{
    float attack, release, gain, fs;
    float env, most;
    float first, second;      // the low-passes' states
    float b = 0.0f, a = 0.0f; // the last sample's coefficients

    // out holds the normalised signal and receives the restored one.
    void run(float* out, const float* bias, int n)
    {
        int start = 0;
        for (; start + 4 <= n; start += 4)
            runQuad(out + start, coefficientsOf(loadFloat4(bias + start)), 4);
        if (start == n) return;
        float last[4] = {};
        std::memcpy(last, bias + start, sizeof(float) * size_t(n - start));
        runQuad(out + start, coefficientsOf(loadFloat4(last)), n - start);
    }

private:
    // The unit-gain one-pole low-pass at the cut-off, b = c/(c + fs), a = (c - fs)/(c + fs) with c = pi fc,
    // and the state's input factor b (1 - a).
    struct Coefficients
    {
        Float4 b, a, q;
    };

    [[gnu::always_inline]] Coefficients coefficientsOf(Float4 bias) const
    {
        const Float4 c = std::numbers::pi_v<float> * (hzPerVolt * bias + openCutoff);
        const Float4 b = c / (c + fs), a = (c - fs) / (c + fs);
        return {b, a, b - a * b};
    }

    [[gnu::always_inline]] void runQuad(float* out, const Coefficients& k, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            const float y = out[i], size = std::fabs(y);
            env = std::max(attack * env + (1.0f - attack) * size, release * env + (1.0f - release) * size);
            const float g = -(gain * env);
            most = std::max(most, g);
            const float u = y * g, y1 = k.b[i] * u + first;
            out[i] = k.b[i] * y1 + second;
            first = k.q[i] * u - k.a[i] * first;
            second = k.q[i] * y1 - k.a[i] * second;
            b = k.b[i];
            a = k.a[i];
        }
    }

public:
    void keepIn(FirstOrderSection& section, float state) const
    {
        section.b[0] = section.b[1] = b;
        section.a[0] = a;
        section.s[0] = state;
    }
};
} // namespace

// Each loop runs on local copies, which the stores cannot reach, so that its states stay in registers:
// the expander's steps, its first rounds, the side chain and the capacitor, then the restoring stage.
VANTOR_LATENCY_BOUND void StarGateKernel::process(const float* in, float* out, int n)
{
    if (n <= 0)
    {
        detectorPeak = restorePeak = -1.0f;
        return;
    }
    findFactors(in, n);
    normaliseAndCharge(in, out, n);
    restoreAndFilter(out, n);
}

// The block's normalising factors into the buffer, by the envelope's steps and the exact first rounds,
// or by exact rounds alone where the steps' divisors strayed too far.
void StarGateKernel::findFactors(const float* in, int n)
{
    const EnvelopeFollower& ex = expanderDetector;
    float* factors = sidechainBuffer.data.get();
    const float attack = ex.attackCoefficient, release = ex.releaseCoefficient;
    const Float4 keeps{attack, release, attack, release};
    Normaliser normaliser{keeps,    1.0f - keeps,   Float4{} + threshold, Float4{} + ex.envelope,
                          Float4{}, Float4{} + 1.0f};
    normaliser.begin(std::fabs(lastNormalised));
    const EnvelopeSteps steps{{attack, release},
                              {1.0f - attack, 1.0f - release},
                              {attack * attack, release * release},
                              {1.0f - attack * attack, 1.0f - release * release},
                              threshold,
                              1.0f / threshold};
    steps.run(normaliser.envelope(), in, factors, n);
    const Float4 one = Float4{} + 1.0f;
    FirstRounds rounds{one * attack, one * release, one * threshold, one * normaliser.leastDivisor(),
                       Float4{},     0.0f,          Float4{}};
    rounds.run(steps, in, factors, n);
    float least = leastLane(rounds.least);
    expanderDetector.envelope = rounds.last;
    if (-leastLane(-rounds.worst) > strayLimit)
    {
        normaliser.exactFactors(in, factors, n);
        expanderDetector.envelope = normaliser.envelope();
        least = normaliser.leastDivisor();
    }
    // The most negative factor -1/divisor, that of the least divisor (1 when none is below 1).
    detectorPeak = -(1.0f / least);
}

// The input times the buffer's factors becomes the normalised output; its treble, through the side
// chain's filters, becomes the capacitor voltage lowered by the filter setting's bias in the buffer.
void StarGateKernel::normaliseAndCharge(const float* in, float* out, int n)
{
    float* s = sidechainBuffer.data.get();
    for (int i = 0; i < n; ++i)
        out[i] = in[i] * -s[i];
    lastNormalised = out[n - 1];
    sidechainRun.process(out, s, n);
    Charger charger{{gateCell, DiodeCurrent{1.0f / (diodeResistance - gateCell.R[0])}, gateRun},
                    11.3f * (1.0f - filterSetting) + 9.0f * filterSetting};
    charger.run(s, n);
    charger.cell.keepIn(gateCell, gateRun);
}

void StarGateKernel::restoreAndFilter(float* out, int n)
{
    const EnvelopeFollower& re = restoreDetector;
    const float* bias = sidechainBuffer.data.get();
    Restorer restorer{re.attackCoefficient, re.releaseCoefficient, re.outputGain,
                      sampleRate,           re.envelope,           -1.0f,
                      gateFilter1.s[0],     gateFilter2.s[0]};
    restorer.run(out, bias, n);
    restorer.keepIn(gateFilter1, restorer.first);
    restorer.keepIn(gateFilter2, restorer.second);
    restoreDetector.envelope = restorer.env;
    restorePeak = restorer.most;
}
