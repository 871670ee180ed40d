#include "dsp/effects/delay/EpTapeEchoKernel.h"

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/BiquadWavefront.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/MonotoneCurve.h"
#include "dsp/blocks/filters/SectionCopies.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

using namespace QN::ZRB::TK;
using QN::ZRB::FX::VN3::CurveAnchor;

namespace
{
constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;

// A measured amplifier-stage characteristic: its sampled range, end slopes, small-signal gain at 0 and
// the values it passes through. The table is the shape-preserving cubic through the values, held on the
// tangent at 0 for one table step either side so that the table's gain at 0 is the measured one.
struct StageCurve
{
    int points;
    double low, high, slopeBelow, slopeAbove, gainAtZero;
    std::vector<CurveAnchor> values; // sorted by x, without the origin
};

const StageCurve inputStage{1001,
                            -2.0,
                            3.0,
                            0.0,
                            -0.02379363,
                            -5.573,
                            {{-2.0, 9.2646}, {-1.0, 5.3937}, {1.0, -5.6738}, {2.0, -7.9363}, {3.0, -8.0215}}};
const StageCurve recordStage{
    2201,
    -0.5,
    0.6,
    -0.59891516,
    0.36738586,
    -19.29,
    {{-0.5, 7.1204}, {-0.06, 1.15}, {0.27, -5.3012}, {0.49, -9.7001}, {0.6, -11.04}}};
const StageCurve playbackStage{1001,
                               -0.08,
                               0.08,
                               0.5811409,
                               0.13112922,
                               176.3,
                               {{-0.08, -9.3313}, {-0.032, -5.6571}, {0.032, 5.5261}, {0.08, 5.6412}}};

void load(TransferCurveTable& table, const StageCurve& curve)
{
    const double step = (curve.high - curve.low) / (curve.points - 1);
    std::vector<CurveAnchor> anchors;
    for (const CurveAnchor& a : curve.values)
    {
        if (a.x > 0.0 && (anchors.empty() || anchors.back().x < 0.0))
            for (const double x : {-step, 0.0, step})
                anchors.push_back({x, curve.gainAtZero * x});
        anchors.push_back(a);
    }
    const auto values = QN::ZRB::FX::VN3::monotoneCubic(
        anchors, QN::ZRB::FX::VN3::uniformGrid(curve.low, curve.high, curve.points), curve.slopeBelow,
        curve.slopeAbove);
    const std::vector<float> entries(values.begin(), values.end());
    table.release();
    table.setTable(entries.data(), curve.points, float(curve.low), float(curve.high), float(curve.slopeBelow),
                   float(curve.slopeAbove));
}

void loadSine(TransferCurveTable& table)
{
    float values[201];
    for (int i = 0; i < 201; ++i)
        values[i] = std::sin((float(i) / 100.0f - 1.0f) * twoPi);
    table.release();
    table.setTable(values, 201, -twoPi, twoPi, 0.0f, 0.0f);
}

void clear(std::span<FirstOrderSection> sections)
{
    for (FirstOrderSection& s : sections)
        s.clearState();
}

void clear(std::span<BiquadSection> sections)
{
    for (BiquadSection& s : sections)
        s.clearState();
}

BiquadSection asBiquad(const BiquadSection& s)
{
    return s;
}

BiquadSection asBiquad(const FirstOrderSection& s)
{
    return {{s.b[0], s.b[1], 0.0f}, {s.a[0], 0.0f}, {s.s[0], 0.0f}};
}

// Up to Width sections in series, of the first or second order, as one wavefront.
template <int Width = 4, typename... Sections>
BiquadWavefrontOf<Width> wavefrontOf(const Sections&... sections)
{
    BiquadSection copies[] = {asBiquad(sections)...};
    BiquadSection* lanes[sizeof...(Sections)];
    for (size_t k = 0; k < sizeof...(Sections); ++k)
        lanes[k] = &copies[k];
    return BiquadWavefrontOf<Width>(lanes, int(sizeof...(Sections)));
}

template <typename Wavefront> void storeLane(const Wavefront& w, int k, BiquadSection& s)
{
    s.s[0] = w.s1[k];
    s.s[1] = w.s2[k];
}

template <typename Wavefront> void storeLane(const Wavefront& w, int k, FirstOrderSection& s)
{
    s.s[0] = w.s1[k];
}

// The wavefront's state back into the sections it was made of.
template <typename Wavefront, typename... Sections> void store(const Wavefront& w, Sections&... sections)
{
    int k = 0;
    (storeLane(w, k++, sections), ...);
}

// Maps n values through a curve in place, eight at a time.
[[gnu::always_inline]] inline void shape(const TransferCurveTable& curve, float* v, int n)
{
    int k = 0;
    for (; k + 8 <= n; k += 8)
        Simd::store(v + k, curve.lookupEverywhere(Simd::load(v + k)));
    for (; k < n; ++k)
        v[k] = curve.lookup(v[k]);
}

// A double first-order section run two samples a step: with c = b1 - a1 b0 its state moves on as
// s' = c x - a1 s, so two samples on it is c x1 - a1 c x0 + a1^2 s, one multiply-add on the chain per
// two samples. The outputs b0 x + s are the section's to double rounding.
struct TwoStepFirstOrder
{
    double b0, c, a1, a1Squared, s;

    explicit TwoStepFirstOrder(const FirstOrderSectionD& f)
        : b0(f.b[0]), c(f.b[1] - f.a[0] * f.b[0]), a1(f.a[0]), a1Squared(f.a[0] * f.a[0]), s(f.s[0])
    {
    }

    std::array<double, 2> step(double x0, double x1)
    {
        const double e0 = c * x0;
        const std::array<double, 2> y{b0 * x0 + s, b0 * x1 + (e0 - a1 * s)};
        s = (c * x1 - a1 * e0) + a1Squared * s;
        return y;
    }

    double step(double x)
    {
        const double y = b0 * x + s;
        s = c * x - a1 * s;
        return y;
    }

    void store(FirstOrderSectionD& f) const { f.s[0] = s; }
};
} // namespace

EpTapeEchoKernel::EpTapeEchoKernel()
{
    static std::atomic<uint32_t> made{0};
    setSeed(QN::ZRB::TK::GaussianNoise::firstState + made.fetch_add(1, std::memory_order_relaxed) * 0x9E3779B9u);
}

void EpTapeEchoKernel::setSeed(uint32_t state)
{
    seed = state;
    noise.state = state;
}

EpTapeEchoKernel::~EpTapeEchoKernel()
{
    release();
}

void EpTapeEchoKernel::prepare()
{
    tape.allocate(1);
    load(inputCurve, inputStage);
    load(recordCurve, recordStage);
    load(playbackCurve, playbackStage);
    loadSine(sineTable);
    markPrepared();
}

void EpTapeEchoKernel::release()
{
    for (TransferCurveTable* t : {&inputCurve, &recordCurve, &playbackCurve, &sineTable})
        t->release();
    tape.release();
    for (SampleBuffer* buffer : {&noiseBuffer, &delayBuffer, &playedBuffer, &recordedBuffer})
        buffer->init();
    markReleased();
}

void EpTapeEchoKernel::reset()
{
    restarting = true;
    noiseFilter.clearState();
    inputLowpass.clearState();
    recordHighpass.clearState();
    playbackShelf.clearState();
    inputShelf.clearState();
    clear(recordSections);
    clear(recordEq);
    clear(playbackFilters);
    clear(recordPeaks);
    circuit.resetState();
    lfoPhases = {twoPi, twoPi};
    holdCounter = 0;
    controlCounter = 0;
    // Nothing of what played before survives: the generator and what it drew start again.
    noise.state = seed;
    playbackSample = 0.0f;
    heldNoise = 0.0f;
    heldModulation = 0.0f;
    lfoRateDeviations = {};
}

void EpTapeEchoKernel::setSampleRate(float fs)
{
    setSampleRateValue(fs);
    const auto longest = int32_t(fs * longestSeconds * 2.0f); // twice the longest delay
    if (longest != tape.maxDelay())
    {
        tape.release();
        tape.allocate(longest);
    }
    designFilters();
    updateCircuit();
    updateDelay();
    for (size_t i = 0; i < 2; ++i)
        lfoIncrements[i] = lfoRates[i] * twoPi / (fs / float(controlDivider));
    noiseHoldSamples = std::max(1, int32_t(fs / noiseRate));
    reset();
}

void EpTapeEchoKernel::setMaxBlockSize(int32_t n)
{
    EffectKernel::setMaxBlockSize(n);
    for (SampleBuffer* buffer : {&noiseBuffer, &delayBuffer, &playedBuffer, &recordedBuffer})
        allocateSampleBuffer(*buffer, n);
}

void EpTapeEchoKernel::designFilters()
{
    const float fs = sampleRate;
    designOnePoleLowpassD(delaySmoother.b, delaySmoother.a, 1.0f, delaySmootherHz, fs);
    designOnePoleLowpassD(noiseFilter.b, noiseFilter.a, 1.0f, noiseFilterHz, fs);
    designOnePoleLowpass(inputLowpass.b, inputLowpass.a, 1.0f, prewarpFrequency(17200.0f, fs), fs);
    designBiquadHighShelf(inputShelf.b, inputShelf.a, 1.0f, -10.0f, 10100.0f, 0.25f, fs);
    designOnePoleHighpass(recordSections[0].b, recordSections[0].a, 1.0f, 13.0f, fs);
    designOnePoleHighShelf(recordSections[1].b, recordSections[1].a, 1.0f, -1.4f, 90.0f, fs);
    designOnePoleHighShelf(recordSections[2].b, recordSections[2].a, 1.0f, -5.5f, 8820.0f, fs);
    designOnePoleHighpass(recordEq[0].b, recordEq[0].a, 1.0f, 15.0f, fs);
    designOnePoleLowShelf(recordEq[1].b, recordEq[1].a, 1.0f, -10.0f, 6620.0f, fs);
    designOnePoleLowShelf(recordEq[2].b, recordEq[2].a, 1.0f, -2.2f, 53.0f, fs);
    designOnePoleHighShelf(recordEq[3].b, recordEq[3].a, 1.0f, -43.7f, 165.0f, fs);
    if (fs * 0.5f > 15600.0f)
        designOnePoleHighShelf(recordEq[4].b, recordEq[4].a, 1.0f, 6.4f, 15600.0f, fs);
    else
        recordEq[4].setCoefficientValues(1.0f, 0.0f, 0.0f);
    designOnePoleHighpass(recordHighpass.b, recordHighpass.a, 1.0f, 2250.0f, fs);
    designBiquadPeak(recordPeaks[0].b, recordPeaks[0].a, 1.0f, 10.0f, 5020.0f, 0.7f, fs);
    designBiquadPeak(recordPeaks[1].b, recordPeaks[1].a, 1.0f, 15.0f, 6600.0f, 0.25f, fs);
    bilinearSecondOrder(playbackFilters[0].b, playbackFilters[0].a, 0.0f, 1616.992f, 1.7156817f, 473741.0f,
                        1633.6282f, 1.0f, fs);
    bilinearSecondOrder(playbackFilters[1].b, playbackFilters[1].a, 1.0f, 0.0f, 0.0f, 1.0f, 0.00024631122f,
                        1.0769684e-8f, fs);
    bilinearSecondOrder(playbackFilters[2].b, playbackFilters[2].a, 1.0f, 0.0f, 0.0f, 1.0f, 5.277243e-5f,
                        6.6658673e-10f, fs);
    designOnePoleLowShelf(playbackShelf.b, playbackShelf.a, 1.0f, 45.0f, 220.0f, fs);
}

void EpTapeEchoKernel::updateDelay()
{
    // No lower bound beyond the tape's own: a time that is not positive (or NaN) is 0.
    const float samples = time.samples(sampleRate);
    delaySamples = samples > 0.0f ? std::min(samples, longestSeconds * sampleRate) : 0.0f;
}

void EpTapeEchoKernel::updateCircuit()
{
    if (!(sampleRate > 0.0f)) return;
    const double v = std::pow(1.0 - double(volume), 0.150515);
    const double s = std::clamp(sustain, 0.001f, 1.0f);
    QN::ZRB::FX::VN3::buildEpTapeEchoMixer(circuit, v, s, double(circuitTrim));
    circuit.discretize(double(sampleRate));
    mixer.build(circuit);
}

void EpTapeEchoKernel::advanceOscillators()
{
    heldModulation =
        lfoDepths[0] * sineTable.lookup(lfoPhases[0]) + lfoDepths[1] * sineTable.lookup(lfoPhases[1]);
    for (size_t i = 0; i < 2; ++i)
    {
        lfoPhases[i] += lfoIncrements[i] * (1.0f + lfoRateDeviations[i]);
        if (lfoPhases[i] > twoPi)
        {
            lfoPhases[i] -= twoPi;
            lfoRateDeviations[i] = std::fabs(std::sqrt(lfoRateVariances[i]) * noise.next());
        }
    }
}

// The tape starts empty and the delay at its time: the settings that arrive between a reset and the
// first block are heard from that block on, without a glide from the time before.
void EpTapeEchoKernel::startAtTheSetTime()
{
    delaySmoother.settle(double(delaySamples));
    if (tape.prepared) tape.clear(delaySamples);
    restarting = false;
}

VANTOR_UNFUSED_SIMD_KERNEL void EpTapeEchoKernel::process(const float* in, float* out, int n)
{
    if (n <= 0) return;
    if (restarting) startAtTheSetTime();
    modulateDelay(n);
    // The playback point reads ahead of the writes by as many samples as no write can reach, so each
    // stage runs over a stretch of samples at a time; the result is that of taking the samples one by one.
    const float* delays = delayBuffer.data.get();
    const int32_t stretch = tape.readsAhead(*std::min_element(delays, delays + n));
    for (int from = 0; from < n; from += stretch)
        runStretch(in + from, out + from, delays + from, std::min(stretch, n - from));

    for (int j = 0; j < n; ++j)
        out[j] *= outputGain;
}

void EpTapeEchoKernel::modulateDelay(int n)
{
    float* noiseValues = noiseBuffer.data.get();
    float* delays = delayBuffer.data.get();
    // The wow: held Gaussian noise, smoothed, as a share of the delay.
    const float noiseScale = std::sqrt(noiseVariance);
    for (int j = 0; j < n; ++j)
    {
        if (holdCounter == 0) heldNoise = noiseScale * noise.next();
        holdCounter = holdCounter + 1 == noiseHoldSamples ? 0 : holdCounter + 1;
        noiseValues[j] = heldNoise;
    }
    // The flutter, advanced every controlDivider samples however the blocks fall, held in the delays
    // until the smoothed delay and the wow join it.
    for (int j = 0; j < n; ++j)
    {
        if (controlCounter == 0) advanceOscillators();
        controlCounter = controlCounter + 1 == controlDivider ? 0 : controlCounter + 1;
        delays[j] = heldModulation;
    }
    TwoStepFirstOrder glide(delaySmoother), wow(noiseFilter);
    const double target = delaySamples;
    const auto join = [&](int j, double smoothed, double wander)
    { delays[j] = float(smoothed) + (float(wander) + delays[j]) * delaySamples; };
    int j = 0;
    for (; j + 2 <= n; j += 2)
    {
        const auto smoothed = glide.step(target, target);
        const auto wander = wow.step(double(noiseValues[j]), double(noiseValues[j + 1]));
        join(j, smoothed[0], wander[0]);
        join(j + 1, smoothed[1], wander[1]);
    }
    if (j < n) join(j, glide.step(target), wow.step(double(noiseValues[j])));
    glide.store(delaySmoother);
    wow.store(noiseFilter);
}

void EpTapeEchoKernel::runStretch(const float* x, float* y, const float* delays, int length)
{
    float* played = playedBuffer.data.get();
    float* recorded = recordedBuffer.data.get();
    tape.read(played, length);
    // The filter chains as wavefronts, one section a lane. The input stage overlaps the playback path in
    // one loop, the record path's two wavefronts overlap in another.
    BiquadWavefront playback =
        wavefrontOf(playbackFilters[0], playbackFilters[1], playbackFilters[2], playbackShelf);
    const Lanes4 lanes{0, 1, 2, 3};
    onSectionCopies(
        [&](auto& lowpass, auto& shelf)
        {
            BiquadWavefront::runBlock(
                length, 3, [&](int t, auto filling) __attribute__((always_inline)) {
                    playback.stepAt<decltype(filling)>(t < length ? played[t] * playbackGain : 0.0f, t,
                                                       length, lanes);
                    if (t >= 3) played[t - 3] = playback.y[3];
                    if (t < length) y[t] = shelf.tick(lowpass.tick(inputGain * x[t]));
                });
        },
        inputLowpass, inputShelf);
    shape(playbackCurve, played, length);
    shape(inputCurve, y, length);
    store(playback, playbackFilters[0], playbackFilters[1], playbackFilters[2], playbackShelf);
    mixer.run(circuit, y, playbackSample, played, y, recorded, length);
    playbackSample = played[length - 1];
    BiquadWavefront input = wavefrontOf(recordSections[0], recordSections[1], recordSections[2]);
    WideBiquadWavefront eq = wavefrontOf<8>(recordEq[0], recordEq[1], recordEq[2], recordEq[3], recordEq[4],
                                            recordHighpass, recordPeaks[0], recordPeaks[1]);
    const Simd::Lanes8 wideLanes{0, 1, 2, 3, 4, 5, 6, 7};
    // The equaliser takes what the curve gave at the last step, so that a step's two wavefronts do not
    // wait for one another.
    BiquadWavefront::runBlock(
        length, 10, [&](int t, auto filling) __attribute__((always_inline)) {
            using Filling = decltype(filling);
            const float shaped = recordCurve.lookup(input.y[2]);
            input.stepAt<Filling>(t < length ? recorded[t] : 0.0f, t, length, lanes);
            eq.stepAt<Filling>(shaped, t - 3, length, wideLanes);
            if (t >= 10) recorded[t - 10] = eq.y[7];
        });
    store(input, recordSections[0], recordSections[1], recordSections[2]);
    store(eq, recordEq[0], recordEq[1], recordEq[2], recordEq[3], recordEq[4], recordHighpass, recordPeaks[0],
          recordPeaks[1]);
    tape.write(recorded, delays, length, length);
}

void EpTapeEchoKernel::setDelay(float ms)
{
    if (time.setTime(ms)) updateDelay();
}

void EpTapeEchoKernel::setVolume(float x)
{
    volume = x;
    updateCircuit();
}

void EpTapeEchoKernel::setSustain(float x)
{
    sustain = x;
    updateCircuit();
}

void EpTapeEchoKernel::setBpmSync(float on)
{
    if (time.setSync(on != 0.0f)) updateDelay();
}

void EpTapeEchoKernel::setTempoSync(int division, int type, float bpm)
{
    if (time.setTempoSync(division, type, bpm)) updateDelay();
}
