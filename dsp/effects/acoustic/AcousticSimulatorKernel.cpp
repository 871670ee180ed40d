/*
 * Reshapes a guitar signal in two parallel paths: a direct path through fixed filters, a
 * mix-controlled high-pass and a top voicing, and a body path that convolves the unfiltered input
 * with a synthesised body response. The paths are summed and then pass the tone filter.
 * setSampleRate() resamples the bodies, loads the convolvers and designs the filters; the
 * parameter setters redesign just what they touch, and their design steps do nothing until a rate
 * is known. process() splits long blocks into chunks that fit the buffers sized by
 * setMaxBlockSize().
 */
#include "dsp/effects/acoustic/AcousticSimulatorKernel.h"

#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionsInSeries.h"
#include "dsp/blocks/rate/MultiStageResampler.h"
#include "dsp/effects/acoustic/SynthesisedBody.h"

#include <algorithm>
#include <cmath>
#include <numeric>

using namespace QN::ZRB::TK;

namespace
{
constexpr float storedRate = 44100.0f;
// The largest entry of lengths below. The convolvers are planned for it whichever body they hold,
// so it must not fall below that maximum.
constexpr int longestBody = 18008;
// The added top voicing is held at most as loud as the note's own peak envelope, which lets go of a
// peak over this time.
constexpr float sparkleCeiling = 1.0f; // against the input's envelope
constexpr float sparkleReleaseSeconds = 0.05f;

// The bodies: the air resonance, the top's main modes and higher plate modes.
constexpr BodyMode bodyModes[][4] = {
    {{100, 0.080f, 0.030f},
     {205, 0.060f, 0.025f},
     {430, 0.030f, 0.015f},
     {1400, 0.010f, 0.010f}}, // dreadnought
    {{92, 0.100f, 0.030f}, {185, 0.070f, 0.025f}, {390, 0.035f, 0.015f}, {1200, 0.012f, 0.010f}},  // jumbo
    {{115, 0.070f, 0.025f}, {240, 0.050f, 0.025f}, {520, 0.030f, 0.015f}, {1800, 0.008f, 0.010f}}, // folk
    {{135, 0.040f, 0.025f}, {280, 0.030f, 0.025f}, {650, 0.020f, 0.015f}, {2300, 0.006f, 0.010f}}, // parlour
};
// These tables are indexed by body type in step with bodyModes. Lengths and peak positions count
// samples at storedRate, so 11368 samples last about 0.26 s.
constexpr int lengths[] = {11368, 18008, 12600, 6477};
constexpr int peakAt[] = {220, 222, 199, 31};
constexpr float peakValue[] = {-1.0f, -0.98294f, -1.0f, 0.99997f};
constexpr float firstSamples0[] = {0, 0, 0, 0, 0, 0.00001f};
constexpr float firstSamples1[] = {-0.00531f, -0.00955f, -0.01202f, -0.0174f};
constexpr float firstSamples2[] = {0, 0, 0, 0};
constexpr float firstSamples3[] = {0.00464f, 0.03354f, 0.08075f, 0.00793f};
constexpr std::span<const float> firstSamples[] = {firstSamples0, firstSamples1, firstSamples2,
                                                   firstSamples3};

std::vector<std::vector<float>> synthesiseBodies()
{
    std::vector<std::vector<float>> bodies;
    for (int i = 0; i < AcousticSimulatorKernel::bodyCount; ++i)
        bodies.push_back(synthesiseBody({lengths[i], peakAt[i], peakValue[i], bodyModes[i], 0.01f, 0.01f,
                                         31u + unsigned(i), firstSamples[i]}));
    return bodies;
}
// Synthesised on first use rather than as the program loads, which every process would pay for.
const std::vector<std::vector<float>>& storedBodies()
{
    static const auto bodies = synthesiseBodies();
    return bodies;
}

// w(f): the prewarped frequency in radians per second.
float omega(float f, float fs)
{
    return 6.2831855f * prewarpFrequency(f, fs);
}

void design2(BiquadSection& s, float p0, float p1, float p2, float q0, float q1, float q2, float fs)
{
    // Coefficients go in ascending powers of s, numerator p and then denominator q:
    // doubleHighpass() passes 0, 0, g over w^2, 2w, 1.
    float b[3], a[2];
    bilinearSecondOrder(b, a, p0, p1, p2, q0, q1, q2, fs);
    s.setCoefficients(b, a);
}

void design1(FirstOrderSection& s, float p0, float p1, float q0, float q1, float fs)
{
    float b[2], a[1];
    bilinearFirstOrder(b, a, p0, p1, q0, q1, fs);
    s.setCoefficients(b, a);
}

// Gain a^2 at f, 1 at DC and at high frequencies.
void peak(BiquadSection& s, float f, float a, float q, float fs)
{
    const float w = omega(f, fs);
    design2(s, 1.0f, a / (q * w), 1.0f / (w * w), 1.0f, 1.0f / (a * q * w), 1.0f / (w * w), fs);
}

// A second-order high shelf of `dB` above f.
void highShelf(BiquadSection& s, float f, float dB, float q, float fs)
{
    // The gain is 1 at DC and l^2 at high frequencies: 8 dB gives h = 1.259, l = 1.585 and l^2 =
    // 2.512, which is 8 dB.
    const float w = omega(f, fs), h = std::pow(10.0f, dB / 80.0f), l = h * h, hh = h * l / (q * w);
    design2(s, l, hh, l * l / (w * w), l, hh, 1.0f / (w * w), fs);
}

// g s^2 / (s + w)^2.
void doubleHighpass(BiquadSection& s, float f, float g, float fs)
{
    const float w = omega(f, fs);
    design2(s, 0.0f, 0.0f, g, w * w, 2.0f * w, 1.0f, fs);
}
} // namespace

const std::vector<float>& AcousticSimulatorKernel::storedBody(int type)
{
    return storedBodies()[size_t(type)];
}

void AcousticSimulatorKernel::release()
{
    for (NonUniformConvolver& convolver : convolvers)
        convolver.release();
    bodyBuffer = {};
    dryBuffer = {};
    envelopeBuffer = {};
    markReleased();
}

void AcousticSimulatorKernel::reset()
{
    // Clearing the playing body is enough, because setBodyType() clears a convolver when it is
    // picked.
    convolvers[size_t(bodyType)].reset();
    for (BiquadSection* s : {&presencePeak, &pickupPeak, &piezoPeak, &bodyCut, &toneFilter})
        s->clearState();
    for (BiquadSection& s : topSections)
        s.clearState();
    for (FirstOrderSection* s : {&mixHighpass, &airShelf, &piezoShelf})
        s->clearState();
    inputEnvelope = sparkleEnvelope = 0.0f;
}

void AcousticSimulatorKernel::setSampleRate(float hz)
{
    setSampleRateValue(hz);
    const int planned = int(std::ceil(float(longestBody) / storedRate * hz));
    // The rate ratio in lowest terms: 48000 against 44100 has the divisor 300, giving 160 / 147.
    // Equal rates give 1 / 1 and the stored body is used unchanged.
    const int g = std::gcd(int(hz), int(storedRate)), up = int(hz) / g, down = int(storedRate) / g;
    MultiStageResampler resampler;
    resampler.prepare(storedRate, hz);
    for (int type = 0; type < bodyCount; ++type)
    {
        const std::vector<float>& stored = storedBodies()[size_t(type)];
        std::vector<float>& played = bodies[size_t(type)];
        if (up == down)
            played = stored;
        else
        {
            // Rounds the length up so the tail is not cut: 11368 samples at 160 / 147 come to
            // 12373.3 and take 12374.
            played.assign(size_t((down + up * int(stored.size()) - 1) / down), 0.0f);
            resampler.convert(stored.data(), int(stored.size()), played.data(), int(played.size()), true,
                              true, storedRate, hz);
        }
        convolvers[size_t(type)].release();
        convolvers[size_t(type)].plan(planned, 0);
        convolvers[size_t(type)].setMaxBlockSize(std::max(maxBlockSize, int32_t(1)));
        convolvers[size_t(type)].setImpulse(played.data(), int(played.size()));
    }
    // The envelopes fall to 1/e, about 37%, over the release time: 2400 samples at 48000 Hz.
    envelopeRelease = std::exp(-1.0f / (sparkleReleaseSeconds * hz));
    designTop();
    designMix();
    peak(bodyCut, 105.0f, 0.2660725f, 2.0f, hz);
    peak(presencePeak, 2640.0f, 1.1885022f, 1.52f, hz);
    const float air = dbToGain(2.0f), piezo = dbToGain(-3.0f);
    // The two corners cancel the shelf's gain at DC: 25815.516 / 32499.809 is -2 dB against the +2
    // dB of air, so lows stay at 0 dB and highs rise by 2 dB. The piezo shelf does the same with
    // +3 and -3 dB.
    design1(airShelf, air * 25815.516f, air, 32499.809f, 1.0f, hz);
    designPickup();
    peak(piezoPeak, 5300.0f, 0.6683439f, 0.75f, hz);
    design1(piezoShelf, piezo * 17922.191f, piezo, 12687.939f, 1.0f, hz);
    designTone();
}

void AcousticSimulatorKernel::setMaxBlockSize(int32_t frames)
{
    EffectKernel::setMaxBlockSize(frames);
    for (NonUniformConvolver& convolver : convolvers)
        if (convolver.isReady()) convolver.setMaxBlockSize(frames);
    bodyBuffer.assign(size_t(std::max(frames, int32_t(0))), 0.0f);
    dryBuffer.assign(size_t(std::max(frames, int32_t(0))), 0.0f);
    envelopeBuffer.assign(size_t(std::max(frames, int32_t(0))), 0.0f);
}

void AcousticSimulatorKernel::setTop(float x)
{
    top = 1.3f * x;
    // Used by top type 2 alone, whose filters are fixed; the other types take their amount from
    // top in designTop(). The exponent makes half the knob about a tenth of the gain.
    topGain = std::pow(top, 3.32f) * dbToGain(8.0f);
    designTop();
}

void AcousticSimulatorKernel::setTopType(float k)
{
    const int type = std::clamp(int(k), 0, topCount - 1);
    if (type == topType) return;
    topType = type;
    // The same four sections serve each voicing, so what they hold belongs to the old filters and
    // would ring through the new ones.
    for (BiquadSection& s : topSections)
        s.clearState();
    designTop();
}

void AcousticSimulatorKernel::setBody(float x)
{
    // Full scale is -22 dB, and 0.5 gives a tenth of that, -42 dB.
    body = std::pow(x, 3.321928f) * dbToGain(-22.0f);
}

void AcousticSimulatorKernel::setBodyType(float k)
{
    const int type = std::clamp(int(k), 0, bodyCount - 1);
    if (type == bodyType) return;
    bodyType = type;
    // This convolver has stood still since it was last picked and would otherwise replay the tail
    // of old input.
    convolvers[size_t(bodyType)].reset();
}

void AcousticSimulatorKernel::setPickup(float on)
{
    pickup = on != 0.0f ? 1 : 0;
    designPickup();
    // These two sections run only while pickup is 0, so their state may be stale when they come
    // back into use.
    piezoPeak.clearState();
    piezoShelf.clearState();
}

void AcousticSimulatorKernel::setMix(float x)
{
    mix = x;
    designMix();
}

void AcousticSimulatorKernel::setBass(float x)
{
    bass = x;
    designTone();
}

void AcousticSimulatorKernel::setTreble(float x)
{
    treble = x;
    designTone();
}

void AcousticSimulatorKernel::designPickup()
{
    if (sampleRate <= 0.0f) return;
    // peak() squares the gain it is given, so the exponents mean cuts of 8.5 dB and 5 dB.
    peak(pickupPeak, 670.0f, std::pow(10.0f, pickup == 1 ? -0.2125f : -0.125f), 1.45f, sampleRate);
}

void AcousticSimulatorKernel::designMix()
{
    if (sampleRate <= 0.0f) return;
    // The corner moves from 70 Hz at 0 through 785 Hz at 0.5 to 1500 Hz at 1. It thins the direct
    // path and leaves the body path whole.
    design1(mixHighpass, 0.0f, 1.0f, omega(70.0f + 1430.0f * mix, sampleRate), 1.0f, sampleRate);
}

// A bass shelf near 340 Hz and a treble shelf near 1800 Hz, each -10 to +10 dB, flat at 0.5.
void AcousticSimulatorKernel::designTone()
{
    if (sampleRate <= 0.0f) return;
    // The bass sign is turned because a moves the pole up and the zero down. With bass at 1, a is
    // -10 and c1 / b1 is 3.16, a lift of 10 dB at DC; g cancels f1 / e1 there, so treble leaves
    // the lows alone.
    const float a = -20.0f * (bass - 0.5f), d = 20.0f * (treble - 0.5f), g = dbToGain(d);
    const float b1 = 6.2831855f * 340.0f * std::pow(10.0f, a / 40.0f);
    const float c1 = 6.2831855f * 340.0f * std::pow(10.0f, -a / 40.0f);
    const float e1 = 6.2831855f * 1800.0f * std::pow(10.0f, d / 40.0f);
    const float f1 = 6.2831855f * 1800.0f * std::pow(10.0f, -d / 40.0f);
    design2(toneFilter, g * c1 * f1, g * (c1 + f1), g, b1 * e1, b1 + e1, 1.0f, sampleRate);
}

void AcousticSimulatorKernel::designTop()
{
    if (sampleRate <= 0.0f) return;
    const float fs = sampleRate, t = top;
    auto& [t1, t2, t3, t4] = topSections;
    if (topType == 0)
    {
        highShelf(t1, 4530.0f, 9.1f * t, 2.44f, fs);
        highShelf(t2, 10500.0f, 8.9f * t, 0.77f, fs);
        highShelf(t3, 4950.0f, 7.8f * t, 3.0f, fs);
        peak(t4, 12600.0f, std::pow(10.0f, 5.7f * t / 40.0f), 1.1f, fs);
    }
    else if (topType == 1)
    {
        // The high-pass pair stays in place even at t = 0, so this voicing yields a treble band to
        // be added to the dry signal, not a full-range one.
        doubleHighpass(t1, 5550.0f, std::pow(10.0f, 22.75f * t / 20.0f), fs);
        doubleHighpass(t2, 5100.0f, 1.0f, fs);
        peak(t3, 7610.0f, std::pow(10.0f, 6.825f * t / 40.0f), 0.7f, fs);
        peak(t4, 13700.0f, std::pow(10.0f, 2.08f * t / 40.0f), 2.32f, fs);
    }
    else
    {
        // Nothing here depends on t. The first section lowers the lows by 30 dB (0.0316 at DC, 1
        // at high frequencies), and the last lifts by 6 dB at DC and 12 dB at the top.
        const float w1 = omega(830.0f, fs), w4 = omega(5400.0f, fs);
        design2(t1, 0.031622782f, 0.07498943f / (1.1f * w1), 0.17782795f / (w1 * w1), 1.0f,
                0.4216965f / (1.1f * w1), 0.17782795f / (w1 * w1), fs);
        peak(t2, 2000.0f, 0.5011872f, 2.64f, fs);
        peak(t3, 10200.0f, 1.9952624f, 2.5f, fs);
        design2(t4, 1.9952624f, 2.818383f / (0.455f * w4), 3.981072f / (w4 * w4), 1.0f,
                1.4125376f / (0.455f * w4), 1.0f / (w4 * w4), fs);
    }
}

void AcousticSimulatorKernel::process(const float* in, float* out, int n)
{
    // At least 1, so that the loop still advances while the buffers are empty and processChunk()
    // copies its input.
    const int most = std::max(int(bodyBuffer.size()), 1);
    for (int c = 0; c < n; c += most)
        processChunk(in + c, out + c, std::min(most, n - c));
}

// The top voicing restores the treble a magnetic pickup loses; an input that brings its own (a bright
// attack) would get it twice over. Above the ceiling the added voicing is held to it against the
// input's peak envelope.
void AcousticSimulatorKernel::addSparkle(const float* envelope, float* out, const float* dry, int n,
                                         float gain)
{
    for (int i = 0; i < n; ++i)
    {
        const float sparkle = out[i] * gain;
        sparkleEnvelope = std::max(std::fabs(sparkle), envelopeRelease * sparkleEnvelope);
        const float allowed = sparkleCeiling * envelope[i];
        // With an envelope of 0.5 and a sparkle envelope of 0.8, a sample of 0.4 becomes 0.4 * 0.5
        // / 0.8 = 0.25. The divisor is above a bound that is not negative, so it cannot be zero.
        out[i] = dry[i] + (sparkleEnvelope > allowed ? sparkle * allowed / sparkleEnvelope : sparkle);
    }
}

void AcousticSimulatorKernel::processChunk(const float* in, float* out, int n)
{
    if (bodyBuffer.empty() || !convolvers[size_t(bodyType)].isReady())
    {
        std::copy(in, in + n, out);
        return;
    }
    std::copy(in, in + n, out);
    float* bodySignal = bodyBuffer.data();
    float* dry = dryBuffer.data();
    float* envelope = envelopeBuffer.data();
    // The envelope and the convolution both need the unfiltered input, so they come before the
    // filters overwrite out.
    for (int i = 0; i < n; ++i)
        envelope[i] = inputEnvelope = std::max(std::fabs(out[i]), envelopeRelease * inputEnvelope);
    convolvers[size_t(bodyType)].process(out, bodySignal, n);
    bodyCut.process(bodySignal, bodySignal, n);
    processInSeries(out, out, n, presencePeak, airShelf, pickupPeak);
    if (pickup == 0) processInSeries(out, out, n, piezoPeak, piezoShelf);
    mixHighpass.process(out, out, n);
    std::copy(out, out + n, dry);
    processInSeries(out, out, n, topSections[0], topSections[1], topSections[2], topSections[3]);
    // Types 1 and 2 leave a treble band in out, which is added to the dry copy. Type 0 passes the
    // lows at unity and already holds the full signal, so adding dry would double it.
    if (topType == 1 || topType == 2) addSparkle(envelope, out, dry, n, topType == 2 ? topGain : 1.0f);
    for (int i = 0; i < n; ++i)
        out[i] += body * bodySignal[i];
    toneFilter.process(out, out, n);
}
