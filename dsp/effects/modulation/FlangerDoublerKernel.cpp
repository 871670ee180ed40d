/*
 * Works in chunks of up to 64 samples: renderControl turns the settings and the LFO into a voltage
 * and a delay per sample, then processAudio runs the signal and its feedback through the filters
 * and the delay line with those arrays. LFO, filter and feedback state stay in members, so each
 * chunk carries on from the last. prepare fills the lookup tables; setSampleRate designs the fixed
 * filters, sizes the delay line and recomputes what depends on the stored speed, feedback and
 * mode, then resets.
 */
#include "dsp/effects/modulation/FlangerDoublerKernel.h"

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/AnalogPrototype.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/MonotoneCurve.h"
#include "dsp/blocks/filters/SectionCopies.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using namespace QN::ZRB::TK;

namespace
{
constexpr int saturationSize = 1001;
constexpr float saturationEdge = 2.5f;
// Both clock tables have this many rows, so the cell remembered in clockCell is a valid start in
// either one after a mode change.
constexpr int clockRows = 17;
constexpr float lfoBottom = 2.4f;
constexpr float lfoTop = 10.7f;
constexpr float lfoStart = 6.55f;
constexpr float controlBase = 2.2f;
constexpr float controlSpan = 8.8f;
constexpr float shortStages = 256.0f; // clock cycles through the short chip
constexpr float longStages = 4000.0f;
constexpr float longestDelaySeconds = 0.5f;

// Numerator first, coefficients in rising powers of s, so the first entries give the DC gain: here
// -100000 / 51000, about -1.96, growing to -8.415 / 0.39015, about -21.6, at high frequencies.
constexpr AnalogPrototype<1> inputFilterPrototype{{-100000.0f, -8.415f}, {51000.0f, 0.39015f}};
constexpr AnalogPrototype<1> feedbackInputFilterPrototype{{0.0f, -0.0015f}, {1.0f, 0.000645f}};
constexpr AnalogPrototype<1> sumLowpassPrototype{{1.0f, 0.0f}, {1.0f, 0.00000792f}};
constexpr AnalogPrototype<2> inputLowpassAPrototype{{1.0f, 0.0f, 0.0f}, {1.0f, 5.456e-6f, 6.045e-11f}};
constexpr AnalogPrototype<2> inputLowpassBPrototype{{1.0f, 0.0f, 0.0f}, {1.0f, 8.836e-6f, 3.8352e-11f}};
constexpr AnalogPrototype<1> shortWriteGainPrototype{{1.0f, 0.0f}, {2.5f, 0.0f}};
constexpr AnalogPrototype<1> longWriteFilterPrototype{{1.2f, 0.0000264f}, {2.2f, 0.0000264f}};
constexpr AnalogPrototype<2> outputLowpassAPrototype{{1.0f, 0.0f, 0.0f}, {1.0f, 0.000018f, 1.269e-10f}};
constexpr AnalogPrototype<2> outputLowpassBPrototype{{1.0f, 0.0f, 0.0f}, {1.0f, 4.5e-6f, 7.425e-11f}};
constexpr AnalogPrototype<2> outputFilterPrototype{{-5.355e8f, 0.0f, 0.0f},
                                                   {5.3525e8f, 44734.125f, 0.28974375f}};

// Control voltage, clock frequency in Hz.
constexpr float shortClock[2 * clockRows] = {
    2.38f,     47800.0f,  2.69f,     54800.0f,  3.16f,      71400.0f,  3.63f,     89600.0f,  4.13f,
    117000.0f, 4.74f,     153000.0f, 5.27f,     198000.0f,  5.87f,     258000.0f, 6.32f,     311000.0f,
    6.65f,     354000.0f, 7.24f,     438000.0f, 7.6f,       501000.0f, 8.06f,     582000.0f, 8.69f,
    707000.0f, 9.33f,     837000.0f, 10.4f,     1080000.0f, 10.9f,     1170000.0f};
constexpr float longClock[2 * clockRows] = {
    2.43f,     57100.0f,  2.85f,     62600.0f,  3.0f,      64100.0f,  3.63f,     72700.0f,  4.11f,
    79800.0f,  4.43f,     85200.0f,  4.9f,      92900.0f,  5.53f,     104000.0f, 6.16f,     117000.0f,
    6.79f,     130000.0f, 7.67f,     152000.0f, 8.37f,     171000.0f, 9.01f,     190000.0f, 9.48f,
    204000.0f, 10.1f,     224000.0f, 10.7f,     244000.0f, 10.9f,     252000.0f};

// The feedback soft clip: odd, monotone and smooth through its known rows.
std::array<float, saturationSize> makeSaturation()
{
    using namespace QN::ZRB::FX::VN3;
    constexpr CurveAnchor positive[] = {{0.1, 0.099775}, {0.25, 0.244452}, {0.5, 0.382718}, {1.0, 0.452558},
                                        {1.5, 0.480752}, {2.0, 0.498339},  {2.5, 0.511101}};
    std::vector<CurveAnchor> anchors;
    // Walked backwards so that the mirrored anchors run from -2.5 up to -0.1 and x rises through
    // the whole list.
    for (auto it = std::rbegin(positive); it != std::rend(positive); ++it)
        anchors.push_back({-it->x, -it->y});
    anchors.push_back({0.0, 0.0});
    anchors.insert(anchors.end(), std::begin(positive), std::end(positive));
    // The grid's ends must equal saturationEdge, the span prepare gives the table; 1001 points
    // over 5 put them 0.005 apart.
    return toFloatTable<saturationSize>(monotoneCubic(anchors, uniformGrid(-2.5, 2.5, saturationSize)));
}

const std::array<float, saturationSize> saturation = makeSaturation();
} // namespace

void FlangerDoublerKernel::prepare()
{
    feedbackSaturation.setTable(saturation.data(), saturationSize, -saturationEdge, saturationEdge,
                                0.022685528f, 0.022363663f);
    delayLine.allocate(0);
    shortClockTable.setPoints(shortClock, clockRows, 0.0f, 0.0f);
    longClockTable.setPoints(longClock, clockRows, 0.0f, 0.0f);
    markPrepared();
}

void FlangerDoublerKernel::release()
{
    feedbackSaturation.release();
    delayLine.release();
    shortClockTable.release();
    longClockTable.release();
    markReleased();
}

// Clears the delay line too, so that a reset model plays as a fresh one.
void FlangerDoublerKernel::reset()
{
    // A section added to the kernel must join one of these two lists, or its old state survives a
    // reset.
    for (FirstOrderSection* s : {&inputFilter, &feedbackInputFilter, &sumLowpass, &shortWriteGain,
                                 &longWriteFilter, &feedbackNetwork, &controlSmoother})
        s->clearState();
    for (BiquadSection* s :
         {&inputLowpassA, &inputLowpassB, &outputLowpassA, &outputLowpassB, &outputFilter, &trackingLowpass})
        s->clearState();
    delayLine.clear();
    feedbackSample = 0.0f;
    lfoValue = lfoStart;
    lfoDirection = 1.0f;
}

void FlangerDoublerKernel::setSampleRate(float fs)
{
    // Stored first because the feedback network, LFO step and control smoother below read it.
    // trackingLowpass is not designed here: trackClock does that for every sample of the long
    // range.
    sampleRate = fs;
    inputFilterPrototype.designInto(inputFilter, fs);
    feedbackInputFilterPrototype.designInto(feedbackInputFilter, fs);
    sumLowpassPrototype.designInto(sumLowpass, fs);
    inputLowpassAPrototype.designInto(inputLowpassA, fs);
    inputLowpassBPrototype.designInto(inputLowpassB, fs);
    shortWriteGainPrototype.designInto(shortWriteGain, fs);
    longWriteFilterPrototype.designInto(longWriteFilter, fs);
    outputLowpassAPrototype.designInto(outputLowpassA, fs);
    outputLowpassBPrototype.designInto(outputLowpassB, fs);
    outputFilterPrototype.designInto(outputFilter, fs);
    designFeedbackNetwork();
    updateLfoStep();
    delayLine.release();
    // 24000 samples at 48 kHz; the slowest long-range clock in the table, 57100 Hz, needs about
    // 3363.
    delayLine.allocate(int(longestDelaySeconds * fs));
    designControlSmoother();
    reset();
}

void FlangerDoublerKernel::setSpeed(float x)
{
    speed = x;
    updateLfoStep();
}

// About 0.03 to 20 Hz over the triangle's 16.6 V of travel per cycle.
void FlangerDoublerKernel::updateLfoStep()
{
    // The steep power gives most of the knob to slow rates: speed 0.5 makes about 0.29 Hz, a step
    // near 0.0001 at 48 kHz.
    lfoStep = (0.03f + 19.97f * std::pow(speed, 6.28321f)) * 16.599998f / sampleRate;
}

// The mix potentiometer loading the dry and the wet summing resistors.
void FlangerDoublerKernel::setMix(float x)
{
    mix = x;
    // The 1 keeps a trace of each path at the ends. Mix 0 gives dryGain about -4 and wetGain about
    // -0.0012; mix 0.5 gives about -3 for both, so the two do not sum to a constant. Both gains
    // are 0 until the first call, which leaves the output silent.
    const float a = 1.0f + 10000.0f * (1.0f - x);
    const float b = 1.0f + 10000.0f * x;
    dryGain = -120000.0f * a / (1e8f + 20000.0f * a);
    wetGain = -120000.0f * b / (1e8f + 20000.0f * b);
}

void FlangerDoublerKernel::setFeedback(float x)
{
    feedback = x;
    designFeedbackNetwork();
}

void FlangerDoublerKernel::setMode(float on)
{
    // The delay line is not cleared: both ranges share it, so after a switch the signal already
    // stored is read at the new range's delay.
    mode = on != 0.0f;
    designControlSmoother();
}

// A one-pole low-pass through the feedback potentiometer, b / (a + b) at DC.
void FlangerDoublerKernel::designFeedbackNetwork()
{
    // Feedback 0.5 passes half the signal at DC, 0 about 0.0001. The analogue corner also moves,
    // from about 10.6 kHz at either end of the knob to 8.5 kHz in the middle.
    const float b = 1.0f + 10000.0f * feedback;
    const float a = 1.0f + 10000.0f * (1.0f - feedback);
    const AnalogPrototype<1> network{{b, 0.0f}, {a + b, 1.5e-9f * a * b + 1.5e-5f * a + 1.5e-5f * b}};
    network.designInto(feedbackNetwork, sampleRate);
}

void FlangerDoublerKernel::designControlSmoother()
{
    float b[2], a[1];
    // A corner this low also narrows fast sweeps: at 20 Hz, 3.5 Hz leaves only about 17% of the
    // triangle's fundamental.
    designOnePoleLowpass(b, a, 1.0f, mode ? 2.6f : 3.5f, sampleRate);
    controlSmoother.setCoefficients(b, a);
}

// The triangle LFO between 2.4 and 10.7 blended with the "Delay" voltage and smoothed, and the delay in
// samples of the clock it sets, for n <= controlChunk samples.
void FlangerDoublerKernel::renderControl(float* voltages, float* delays, int n)
{
    const BreakpointTable& clockTable = mode ? longClockTable : shortClockTable;
    const float clockCycles = sampleRate * (mode ? longStages : shortStages);
    // The part of the voltage that stays constant over the chunk. Delay 0.5 and width 0.5 give 0.5
    // * 6.6 = 3.3, and the triangle then moves the sum between 4.5 and 8.65 before smoothing.
    const float held = (1.0f - width) * (controlBase + controlSpan * delay);
    float value = lfoValue, direction = lfoDirection;
    onSectionCopies(
        [&](FirstOrderSection& smoother)
        {
            for (int i = 0; i < n; ++i)
            {
                // Tested before the step and never clamped, so the value may pass a turning point
                // by up to one step before it comes back.
                if (value < lfoBottom)
                    direction = 1.0f;
                else if (value > lfoTop)
                    direction = -1.0f;
                value += lfoStep * direction;
                const float cv = smoother.tick(held + width * value);
                voltages[i] = cv;
                delays[i] = clockCycles / clockTable.lookupNear(cv, clockCell);
            }
        },
        controlSmoother);
    lfoValue = value;
    lfoDirection = direction;
}

// The long range: the delayed signal low-passed at a frequency that follows the control voltage.
float FlangerDoublerKernel::trackClock(BiquadSection& lowpass, float r, float cv) const
{
    // The floor at 0 matters because a negative base raised to 1.5 would be NaN and stay in the
    // filter state. A voltage of 6.6 gives p = 0.354 and a cutoff near 8.6 kHz.
    const float p = std::pow(std::max((cv - controlBase) / controlSpan, 0.0f), 1.5f);
    float b[3], a[2];
    designBiquadLowpass(b, a, 1.0f, 4500.0f * (1.0f - p) + 16000.0f * p, 0.707f, sampleRate);
    lowpass.setCoefficients(b, a);
    return lowpass.tick(0.794f * r);
}

// Sample by sample on copies of the sections: the inverted input and the fed-back signal into the chip
// of the selected range, read back at the delay of its clock, then the output filters, the feedback
// network and the mix.
void FlangerDoublerKernel::processAudio(const float* in, float* out, const float* voltages,
                                        const float* delays, int n)
{
    float fed = feedbackSample;
    onSectionCopies(
        [&](FirstOrderSection& input, FirstOrderSection& feedbackInput, FirstOrderSection& sum,
            BiquadSection& lowA, BiquadSection& lowB, FirstOrderSection& shortWrite,
            FirstOrderSection& longWrite, BiquadSection& tracking, BiquadSection& outA, BiquadSection& outB,
            BiquadSection& output, FirstOrderSection& network)
        {
            for (int i = 0; i < n; ++i)
            {
                const float x = -in[i]; // the inverting input stage
                // fed is the previous sample's result; that one-sample lag lets the loop be
                // computed without solving for its own output.
                const float v = lowB.tick(lowA.tick(sum.tick(input.tick(x) + feedbackInput.tick(fed))));
                const float e =
                    mode ? trackClock(tracking, delayLine.processSample(longWrite.tick(v), delays[i]),
                                      voltages[i])
                         : 1.259f * delayLine.processSample(shortWrite.tick(v), delays[i]);
                const float h = output.tick(outB.tick(outA.tick(e)));
                fed = feedbackSaturation.lookup(0.75f * network.tick(h));
                // x is already inverted and dryGain is negative, so the dry signal leaves in phase
                // with the input; at mix 0 its gain is 0.25 * 4, about 1.
                out[i] = 0.25f * (x * dryGain + h * wetGain);
            }
        },
        inputFilter, feedbackInputFilter, sumLowpass, inputLowpassA, inputLowpassB, shortWriteGain,
        longWriteFilter, trackingLowpass, outputLowpassA, outputLowpassB, outputFilter, feedbackNetwork);
    feedbackSample = fed;
}

// In chunks, the control path first: it depends on the settings alone.
VANTOR_LATENCY_BOUND void FlangerDoublerKernel::process(const float* in, float* out, int n)
{
    float voltages[controlChunk], delays[controlChunk];
    for (int start = 0; start < n; start += controlChunk)
    {
        const int m = std::min(controlChunk, n - start);
        renderControl(voltages, delays, m);
        processAudio(in + start, out + start, voltages, delays, m);
    }
}
