#include "dsp/effects/drive/FeedbackKernel.h"

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/DiodeCurrent.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionSeriesSystem.h"
#include "dsp/blocks/units/InPieces.h"
#include "dsp/effects/drive/EnvelopeLatch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

// The fused loop of the note follower and the circuit carries more values than there are registers.
// Allocated with the loop's pressure weighed, it keeps fewer of them on the stack; scheduled before
// allocation too, with the same pressure weighed, the follower's, the loop's and the circuit's independent
// chains are interleaved in the order the processor takes them (a per-file choice: other code is left as
// it was; the numbers are the same).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("ira-loop-pressure", "schedule-insns", "sched-pressure")
#endif

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float lfoRate = 5.4500003f; // Hz
const float lfoDepth = TK::dbToGain(-60.7f);
const float generatorLevel = TK::dbToGain(-39.7701f);
const float sumGain = TK::dbToGain(-9.2f); // the generated tone plus the input, into the drive
const float outputGain = TK::dbToGain(5.5f);
constexpr int lfoTableSize = 105;
constexpr int diodeTableSize = 1001;
constexpr int diodeType = 3;

// One period of a sine over [0, 1]: entries 0, 52 and 104 are 0, entry 26 is 1.
std::array<float, lfoTableSize> lfoWaveform()
{
    std::array<float, lfoTableSize> wave{};
    for (int i = 0; i < lfoTableSize; ++i)
        wave[size_t(i)] = float(std::sin(2.0 * std::numbers::pi * i / (lfoTableSize - 1)));
    return wave;
}

void firstOrderLowpass(TK::FirstOrderSection& f, float w, float fs)
{
    TK::bilinearFirstOrder(f.b, f.a, w, 0.0f, w, 1.0f, fs);
}

// The clipper's even grid of chords over its open-circuit voltage, each eight of the table's 2 mV cells
// wide: about +-32 V, beyond which a read searches the table. A loud signal's chords (some +-14 V, 14 KB)
// then stay in the first-level cache, where a grid of single cells (112 KB of them) did not; the chords'
// bend error stays below -70 dB of the output.
constexpr int gridBuckets = 4096;
constexpr float gridCells = 8.0f;

// step<Second>(i) for i = 0 .. n-1, where the circuit's pairs of samples fall: the first a pair's second
// when the last block ended inside one. The steps given are lambdas inlined by force, so that a loop's
// pieces are one body the compiler schedules together.
template <typename Step> [[gnu::always_inline]] inline void inPairs(int n, bool startsInPair, Step step)
{
    int i = 0;
    if (startsInPair && n > 0) step.template operator()<true>(i++);
    for (; i + 1 < n; i += 2)
    {
        step.template operator()<false>(i);
        step.template operator()<true>(i + 1);
    }
    if (i < n) step.template operator()<false>(i);
}

// The drive's circuit (its output a weighted sum of its states, stepped in a lane of its own, two samples
// a product), the output's high-pass and gain, a sample at a time; finish stores the run back. The
// high-pass's state steps on from itself, s' = (b1 - a1 b0) x - a1 s, so that its recursion is one
// multiply-add.
struct CircuitStep
{
    using Circuit = TK::TablePortCircuit<4>;
    Circuit::PairedRun<true> run;
    Circuit::LaneOutput output;
    float b0, a1, fromInput, state;
    float gain;

    [[gnu::always_inline]] CircuitStep(Circuit& circuit, float portWeight,
                                       const TK::FirstOrderSection& highpass, float outputGain)
        : run(circuit), output(portWeight), b0(highpass.b[0]), a1(highpass.a[0]),
          fromInput(float(double(highpass.b[1]) - double(highpass.a[0]) * double(highpass.b[0]))),
          state(highpass.s[0]), gain(outputGain)
    {
    }
    // Forms the input's terms of the n samples of x that the ticks then take, two floats a sample.
    [[gnu::always_inline]] void formTerms(const float* x, float* terms, int n)
    {
        run.formInputTerms(x, terms, n);
    }
    // A pair's first (Second false) or second sample by its input's terms.
    template <bool Second> [[gnu::always_inline]] float tick(const float* term)
    {
        return filtered(Second ? run.secondBy(term[0], term[1], output)
                               : run.firstBy(term[0], term[1], output));
    }
    bool inPair() const { return run.inPair(); }
    [[gnu::always_inline]] void finish(TK::FirstOrderSection& highpass)
    {
        run.finish();
        highpass.s[0] = state;
    }

private:
    [[gnu::always_inline]] float filtered(float x)
    {
        const float y = TK::multiplyAdd(b0, x, state);
        state = TK::multiplyAdd(-a1, state, fromInput * x);
        return y * gain;
    }
};
} // namespace

void FeedbackKernel::prepare()
{
    upperFollower.activate();
    upperFollower.setPolarity(true);
    lowerFollower.activate();
    lowerFollower.setPolarity(false);
    const auto wave = lfoWaveform();
    lfo.waveform.setTable(wave.data(), lfoTableSize, 0.0f, 1.0f, std::numbers::pi_v<float>,
                          std::numbers::pi_v<float>);
    clippers.forget();
    clippers.each(
        [](Clipper& c)
        {
            c.circuit.circuit.allocate();
            c.circuit.allocateChords(gridBuckets, gridCells);
            c.circuit.runsOnWhole = true;
            c.circuit.table.allocateUniform(diodeTableSize, -1.0f, 1.0f);
            TK::fillAntiparallelDiodeCurve(c.circuit.table, diodeType, 0.0f, 0.0f);
        });
    markPrepared();
    if (sampleRate > 0.0f)
    {
        rebuildClipper();
        buildLfoCycle();
    }
}

void FeedbackKernel::release()
{
    for (TK::AlignedBuffer* buffer :
         {&band, &detected, &gate, &modulation, &mainOut, &subOut, &poles, &circuitTerms})
        buffer->free();
    lfoCycle.init();
    maxBlockSize = 0;
    lfo.waveform.release();
    clippers.each([](Clipper& c) { c.circuit.release(); });
    clippers.forget();
    markReleased();
}

void FeedbackKernel::reset()
{
    switchSmoother.clearState();
    outputHighpass.clearState();
    polesRun.reset();
    polesBefore = {};
    driveRun.reset();
    upperFollower.envelope = 0.0f;
    lowerFollower.envelope = 0.0f;
    pll.reset();
    lfoPosition = 0;
    if (clipper().circuit.isReady()) clipper().resetState();
}

void FeedbackKernel::setSampleRate(float fs)
{
    sampleRate = fs;
    upperFollower.setSampleRate(fs);
    upperFollower.setAttack(4.997643f);
    upperFollower.setRelease(54.975796f);
    lowerFollower.setSampleRate(fs);
    lfo.setPeriod(int32_t(fs / lfoRate));
    if (lfo.period != 0) lfoPosition %= lfo.period;

    TK::bilinearSecondOrder(inputHighpass.b, inputHighpass.a, 0.0f, 0.0f, 1.0f, 1973.921f, 94.24779f, 1.0f,
                            fs);
    TK::bilinearFirstOrder(inputShelf.b, inputShelf.a, 454.08585f, 11.0f, 454.5256f, 1.0f, fs);
    TK::bilinearSecondOrder(inputResonance.b, inputResonance.a, 1.0f, 0.0f, 0.0f, 1.0f, 1.452e-4f,
                            5.27076e-8f, fs);
    firstOrderLowpass(inputLowpass, twoPi * TK::prewarpFrequency(723.8f, fs), fs);
    TK::bilinearSecondOrder(envelopeBand.b, envelopeBand.a, 1.0f, 6.8e-4f, 0.0f, 1.0f, 0.00135089f,
                            1.09989e-8f, fs);
    TK::bilinearSecondOrder(detectorBand.b, detectorBand.a, 1.0f, 0.00101f, 0.0f, 1.0f, 0.00135089f,
                            1.09989e-8f, fs);
    // The two bands share their poles (the same denominator).
    bandPoles.b[0] = 1.0f;
    bandPoles.b[1] = bandPoles.b[2] = 0.0f;
    std::copy(std::begin(envelopeBand.a), std::end(envelopeBand.a), std::begin(bandPoles.a));
    polesRun.design(
        TK::sectionSeriesSystem(inputHighpass, inputShelf, inputResonance, inputLowpass, bandPoles));
    TK::bilinearFirstOrder(driveBand.b, driveBand.a, 0.0f, 0.01f, 1.0f, 0.0068f, fs);
    TK::bilinearFirstOrder(outputHighpass.b, outputHighpass.a, 0.0f, 1.0f, 94.24778f, 1.0f, fs);
    TK::bilinearFirstOrder(driveHighpass.b, driveHighpass.a, 0.0f, 100.0f, twoPi * 900.0f, 1.0f, fs);
    firstOrderLowpass(outputLowpass, twoPi * TK::prewarpFrequency(10000.0f, fs), fs);
    designDistStage();
    designSwitchSmoother();
    rebuildClipper();
    buildLfoCycle();
    pll.setSampleRate(fs);
}

void FeedbackKernel::setMaxBlockSize(int32_t frames)
{
    if (frames == maxBlockSize) return;
    maxBlockSize = frames;
    for (TK::AlignedBuffer* buffer : {&gate, &modulation, &mainOut, &subOut})
        buffer->allocate(frames);
    for (TK::AlignedBuffer* buffer : {&band, &detected, &circuitTerms})
        buffer->allocate(2 * frames);
    poles.allocate(frames + polesLead);
}

void FeedbackKernel::setTone(float knob)
{
    tone = knob;
    rebuildClipper();
}

void FeedbackKernel::prepareKnob(void (FeedbackKernel::*set)(float), float x)
{
    if (set != &FeedbackKernel::setTone || !prepared || sampleRate <= 0.0f) return;
    const float rate = sampleRate;
    clippers.prepare({x, rate}, [x, rate](Clipper& c) { designClipper(c, x, rate); });
}

void FeedbackKernel::setDist(float knob)
{
    dist = knob;
    designDistStage();
}

void FeedbackKernel::setFeedback(float value)
{
    feedbackOn = value != 0.0f ? 1.0f : 0.0f;
    designSwitchSmoother();
}

// Gain from 1 up to (0.25 d + 0.0057) / 0.0047 above about 34 Hz.
void FeedbackKernel::designDistStage()
{
    if (sampleRate <= 0.0f) return;
    const float d = std::pow(dist, 3.321928f);
    TK::bilinearFirstOrder(distStage.b, distStage.a, 1.0f, 0.25f * d + 0.0057f, 1.0f, 0.0047f, sampleRate);
    designDrive();
}

// The sum's gain and the four filters before the circuit as one system.
void FeedbackKernel::designDrive()
{
    TK::SectionSeries<4> series(sumGain);
    for (const TK::FirstOrderSection* f : {&driveHighpass, &driveBand, &distStage, &outputLowpass})
        series.append(*f);
    driveRun.design(series.system());
}

// The generated tone fades in with a 4.7 s time constant and out with 10 ms.
void FeedbackKernel::designSwitchSmoother()
{
    if (sampleRate <= 0.0f) return;
    const float tau = feedbackOn > 0.5f ? 4.7f : 0.01f;
    TK::bilinearFirstOrder(switchSmoother.b, switchSmoother.a, 1.0f, 0.0f, 1.0f, tau, sampleRate);
}

// The modulation over one period of the oscillator, as the table oscillator reads it sample by sample.
void FeedbackKernel::buildLfoCycle()
{
    if (!lfo.waveform.built || lfo.period <= 0) return;
    TK::allocateSampleBuffer(lfoCycle, lfo.period);
    for (int32_t k = 0; k < lfo.period; ++k)
        lfoCycle.data[size_t(k)] = lfo.waveform.lookup(float(k) / float(lfo.period)) * lfoDepth;
}

// The circuit for Tone, taken as prepared where it was, else designed in place; a design kept on starts
// over as a rebuild would.
void FeedbackKernel::rebuildClipper()
{
    if (!clipper().circuit.isReady() || sampleRate <= 0.0f) return;
    const float knob = tone, rate = sampleRate;
    clippers.use(
        {knob, rate}, [knob, rate](Clipper& c) { designClipper(c, knob, rate); },
        [](Clipper& next, const Clipper&) { next.circuit.restart(); });
}

// The distortion's four-state circuit with the diode pair at state 1; Tone moves its elements. When the
// new system cannot be discretised the previous one stays, with its output weights.
void FeedbackKernel::designClipper(Clipper& clip, float knob, float rate)
{
    const float a = 1.0f - knob;
    const float a2 = a * a;
    const float c = 1.34607358e17f + 2.2445442e16f * a - 2.4480002e16f * a2;
    const float d = 2.96136178e20f + 4.93799642e19f * a - 5.3855996e19f * a2;
    const float p11 = 2.20284153e17f + 3.36566414e16f * a - 3.83840014e16f * a2;
    const float p12 = 4.2127358e16f + 3.9494397e15f * a - 5.9839997e15f * a2;
    const float p13 = 5.3722237e16f + 7.2617597e15f * a - 7.9199997e15f * a2;
    const float f = 2.816e9f + 2.64e8f * a - 4e8f * a2;
    const float g = 1.97952e13f + 3.3008e12f * a - 3.6e12f * a2;
    const float p30 = 2.44192e13f + 3.3008e12f * a - 3.6e12f * a2;
    const float p32 = 2.6016928e13f + 4.5248e12f * a - 3.6e12f * a2;
    const float rows[4][4] = {
        {-967.118f, -967.118f, 0.0f, 0.0f},
        {-1e8f * c / d, -1e8f * p11 / d, 1e8f * p12 / d, 1e8f * p13 / d},
        {0.0f, 45454544.0f * f / g, -45454544.0f * f / g, -3.090909e16f / g},
        {0.0f, 1e7f * p30 / c, -4.6239997e19f / c, -1e7f * p32 / c},
    };
    const float input[4] = {967.118f, 1e8f * c / d, 0.0f, 0.0f};
    auto& circuit = clip.circuit.circuit;
    for (int i = 0; i < 4; ++i)
    {
        for (int j = 0; j < 4; ++j)
            circuit.a(i, j) = rows[i][j];
        circuit.Bu[i] = input[i];
        circuit.Bi[i] = i == 1 ? -1e8f : 0.0f;
        circuit.Cp[i] = i == 1 ? 1.0f : 0.0f;
    }
    circuit.Du[0] = 0.0f;
    circuit.E[0] = 0.0f;
    if (!clip.circuit.discretizeChained(rate)) return;
    const float w1 = 1.36e13f * (1.0f - a) / g;
    clip.outputWeights = {0.0f, w1, -w1, (1.496e12f + 1.8e13f * a) / g};
    clip.circuit.weighInLane(clip.outputWeights);
    clip.portWeight = TK::TablePortCircuit<4>::LaneOutput(clip.circuit, clip.outputWeights).portWeight;
    clip.circuit.pairSteps();
    clip.circuit.resetState();
}

// The detector's square wave from the two bands and the loop that follows it, in one pass: the band
// signal rising above its upper envelope latches -1, falling below its lower envelope +1; in between the
// latch holds, across blocks. Heard: the loop leaves its phases in the tone blocks. Following: the hold
// input is off and the loop's filter follows on every sample (the loop needs no timer). beside<Second>(i)
// steps the owner's other work at sample i, the circuit's pair's first or second.
template <bool Heard, bool Following, typename Beside>
void FeedbackKernel::followNote(const float* lfoIn, int n, bool startsInPair, Beside&& beside)
{
    EnvelopeLatch comparators(upperFollower, lowerFollower);
    int high = int(squareHigh); // 1 while high
    const float hold = feedbackOn;
    const float* const bandIn = band.data();
    const float* const detectorIn = detected.data();
    float* const phases = mainOut.data();
    float* const arguments = subOut.data();
    auto loop = [this]
    {
        if constexpr (Following)
            return PhaseLockedLoop::FollowingRun(pll);
        else
            return pll;
    }();
    const auto one = [&]<bool Second>(int i) __attribute__((always_inline))
    {
        // A rise sets the latch (the square low), else a fall clears it (the square high): bit operations
        // on the flags, the fall's shifted onto the rise's bit.
        static_assert(EnvelopeLatch::rose == 1 && EnvelopeLatch::fell == 2);
        const int crossed = comparators.stepPairs(bandIn + 2 * i, detectorIn + 2 * i);
        high = (high | crossed >> 1) & ~crossed;
        const float held = high ? 1.0f : -1.0f;
        if constexpr (Heard)
            loop.step(held, lfoIn[i], hold, phases[i], arguments[i]);
        else if constexpr (Following)
            loop.step(high, lfoIn[i]);
        else
            loop.stepUnheard(held, lfoIn[i], hold);
        beside.template operator()<Second>(i);
    };
    inPairs(n, startsInPair, one);
    if constexpr (Following)
        loop.finish();
    else
        pll = loop;
    comparators.keep(upperFollower, lowerFollower);
    squareHigh = high != 0;
}

VANTOR_LATENCY_BOUND void FeedbackKernel::followNote(const float* lfoIn, int n)
{
    followNote<true, false>(lfoIn, n, false, []<bool>(int) {});
}

// The same with the drive's circuit stepped beside it on x, in place, while the tone is silent and the
// circuit's input does not wait on the loop. Its loop is most of the kernel's time, and how fast it runs
// depends on where it falls in the instruction fetch lines: the function starts on a line of its own,
// wherever the code linked before it ends.
VANTOR_LATENCY_BOUND [[gnu::aligned(64)]] void FeedbackKernel::followNoteAndDrive(const float* lfoIn,
                                                                                  float* x, int n)
{
    CircuitStep step(clipper(), clippers.current().portWeight, outputHighpass, level * outputGain);
    float* const terms = circuitTerms.data();
    step.formTerms(x, terms, n);
    const auto circuit = [&]<bool Second>(int i) __attribute__((always_inline))
    {
        x[i] = step.tick<Second>(terms + 2 * i);
    };
    if (pll.followsWhileOff())
        followNote<false, true>(lfoIn, n, step.inPair(), circuit);
    else
        followNote<false, false>(lfoIn, n, step.inPair(), circuit);
    step.finish(outputHighpass);
}

// The drive's circuit and the output's filter on x, in place.
VANTOR_LATENCY_BOUND void FeedbackKernel::drive(float* x, int n)
{
    CircuitStep step(clipper(), clippers.current().portWeight, outputHighpass, level * outputGain);
    float* const terms = circuitTerms.data();
    step.formTerms(x, terms, n);
    inPairs(
        n, step.inPair(), [&]<bool Second>(int i) __attribute__((always_inline)) {
            x[i] = step.tick<Second>(terms + 2 * i);
        });
    step.finish(outputHighpass);
}

// The modulation of the next n samples: the cycle itself where they lie inside one period, else a copy
// across its end. Without a sample rate there is no period: no modulation.
const float* FeedbackKernel::readLfo(int n)
{
    float* const out = modulation.data();
    if (lfo.period <= 0 || lfoCycle.count != uint32_t(lfo.period))
    {
        std::fill(out, out + n, 0.0f);
        return out;
    }
    if (n < lfo.period - lfoPosition)
    {
        lfoPosition += n;
        return lfoCycle.data.get() + (lfoPosition - n);
    }
    for (int i = 0; i < n;)
    {
        const int take = std::min(n - i, int(lfo.period - lfoPosition));
        std::copy_n(lfoCycle.data.get() + lfoPosition, take, out + i);
        i += take;
        lfoPosition += take;
        if (lfoPosition >= lfo.period) lfoPosition = 0;
    }
    return out;
}

// The two bands: each band's numerator over the poles' output, its last two samples kept across blocks. Each
// band sample goes out as the comparators' pair of it (their targets of the envelope band, their levels of
// the detector band), formed here in vectors so that the loop's pass loads them.
VANTOR_SIMD_KERNEL void FeedbackKernel::filterBands(int n)
{
    using TK::Simd::Float8;
    const float* const w = poles.data() + polesLead - 2;
    // pairs(y) gives the two lanes of band samples y, a vector of them or one.
    const auto weigh = [w, n](const TK::BiquadSection& f, float* out, auto pairs)
    {
        const float b0 = f.b[0], b1 = f.b[1], b2 = f.b[2];
        int i = 0;
        for (; i + 8 <= n; i += 8)
        {
            const Float8 y =
                TK::Simd::load(w + i + 2) * b0 + TK::Simd::load(w + i + 1) * b1 + TK::Simd::load(w + i) * b2;
            const auto [first, second] = pairs(y);
            TK::Simd::store(out + 2 * i, __builtin_shufflevector(first, second, 0, 8, 1, 9, 2, 10, 3, 11));
            TK::Simd::store(out + 2 * i + 8,
                            __builtin_shufflevector(first, second, 4, 12, 5, 13, 6, 14, 7, 15));
        }
        for (; i < n; ++i)
        {
            const auto [first, second] = pairs(b0 * w[i + 2] + b1 * w[i + 1] + b2 * w[i]);
            out[2 * i] = first;
            out[2 * i + 1] = second;
        }
    };
    weigh(envelopeBand, band.data(), [](auto y) { return EnvelopeLatch::targetsOf(y); });
    weigh(detectorBand, detected.data(), [](auto y) { return EnvelopeLatch::levelsOf(y); });
    std::copy(w + n, w + n + 2, polesBefore.begin());
}

// The input plus the generated tone as the switch lets it in, from the loop's phases; a fade-out ending far
// below any signal is taken to rest.
void FeedbackKernel::addTone(const float* dryIn, float* out, int n)
{
    float* const gateIn = gate.data();
    const PhaseLockedLoop::Outputs tone{mainOut.data(), subOut.data()};
    std::fill(gateIn, gateIn + n, feedbackOn);
    switchSmoother.process(gateIn, gateIn, n);
    pll.shape(tone, n);
    for (int i = 0; i < n; ++i)
    {
        const float mix = tone.main[i] * overtone + tone.sub[i] * (1.0f - overtone);
        out[i] = mix * generatorLevel * gateIn[i] + dryIn[i];
    }
    if (feedbackOn == 0.0f && std::fabs(switchSmoother.s[0]) < 1e-30f) switchSmoother.s[0] = 0.0f;
}

// While the switch is off and its smoother at rest the tone is multiplied by zero: the drive's input is
// the input alone and its circuit runs in the loop's pass. The input is read before out is written, or at
// the same sample, so that out may be in.
void FeedbackKernel::runBlock(const float* in, float* out, int n)
{
    const float* const lfoIn = readLfo(n);
    float* const polesOut = poles.data() + polesLead;
    std::copy(polesBefore.begin(), polesBefore.end(), polesOut - 2);
    if (feedbackOn == 0.0f && switchSmoother.s[0] == 0.0f)
    {
        polesRun.processWith(driveRun, in, polesOut, out, n);
        filterBands(n);
        followNoteAndDrive(lfoIn, out, n);
    }
    else
    {
        polesRun.process(in, polesOut, n);
        filterBands(n);
        followNote(lfoIn, n);
        addTone(in, out, n);
        driveRun.process(out, out, n);
        drive(out, n);
    }
}

bool FeedbackKernel::stateFinite() const
{
    return TK::sectionStatesFinite(switchSmoother, outputHighpass) && polesRun.isFinite() &&
           TK::allFinite(polesBefore.data(), 2) && driveRun.isFinite() &&
           std::isfinite(upperFollower.envelope) && std::isfinite(lowerFollower.envelope) &&
           clipper().stateFinite();
}

// Runs in pieces of at most the announced block size, so that the work blocks always suffice.
void FeedbackKernel::process(const float* in, float* out, int n)
{
    if (n <= 0) return;
    if (maxBlockSize <= 0)
    {
        std::fill(out, out + n, 0.0f);
        return;
    }
    inPieces(n, int(maxBlockSize), [&](int pos, int count) { runBlock(in + pos, out + pos, count); });
    if (!stateFinite()) reset();
}

} // namespace QN::ZRB::FX::VN3
