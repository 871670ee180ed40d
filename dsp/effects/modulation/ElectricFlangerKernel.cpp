/*
 * Adds filtered feedback to the input, saturates the sum into a swept delay line, and mixes the
 * sum with the delayed signal. Each block passes through four steps: the delay times, the input
 * stage, the feedback loop and the final mix. They hand their results on in scratch buffers, so
 * setMaxBlockSize has to come first and n must not exceed that size. Only the loop depends on its
 * own last output; its state crosses blocks in feedbackSample and the filter sections.
 */
#include "dsp/effects/modulation/ElectricFlangerKernel.h"

#include "dsp/blocks/filters/AnalogPrototype.h"
#include "dsp/blocks/filters/SectionCopies.h"
#include "dsp/blocks/units/NoteDuration.h"

#include <algorithm>
#include <cmath>

using namespace QN::ZRB::TK;

namespace
{
constexpr float slowestHz = 0.04255319f;
constexpr float fastestHz = 6.2893085f;
constexpr float longestDelaySeconds = 0.006232215f;
constexpr float lowestControl = 0.1f;
constexpr float inputCeiling = 8.15f;
constexpr float inputFloor = -4.9f;
constexpr float outputGain = 1.478f;

constexpr AnalogPrototype<1> inputHighpassPrototype{{0.0f, 0.01f}, {1.0f, 0.01056f}};
constexpr AnalogPrototype<1> inputShelfPrototype{{-1.3152804f, -0.00029054546f}, {1.0f, 0.000020081818f}};
// This shelf is one minus the input shelf: the denominators are equal, and the numerator is the
// denominator minus the other numerator, as in 1 + 1.3152804 = 2.3152804. A change to one calls
// for the matching change to the other.
constexpr AnalogPrototype<1> feedbackShelfPrototype{{2.3152804f, 0.00031062728f}, {1.0f, 0.000020081818f}};
constexpr AnalogPrototype<1> pathHighpassPrototype{{0.0f, 1.0f}, {277.1459f, 1.0f}};
// The feedback, wet and dry filters share these two denominators and differ in their numerators,
// so an edit here moves all three paths.
constexpr float lowerDen[] = {3881354.5f, 3999.2056f, 1.0f};
constexpr float upperDen[] = {33949970.0f, 12046.608f, 1.0f};
constexpr AnalogPrototype<2> feedbackFilterAPrototype{{1586426.0f, 2873.2798f, 1.0f},
                                                      {lowerDen[0], lowerDen[1], lowerDen[2]}};
constexpr AnalogPrototype<2> feedbackFilterBPrototype{{10017852.0f, 2544.6812f, 0.05132361f},
                                                      {upperDen[0], upperDen[1], upperDen[2]}};
constexpr AnalogPrototype<2> wetFilterAPrototype{{3258263.3f, 3627.4602f, 1.0f},
                                                 {lowerDen[0], lowerDen[1], lowerDen[2]}};
constexpr AnalogPrototype<2> wetFilterBPrototype{{8280616.0f, 1857.6307f, 0.036994386f},
                                                 {upperDen[0], upperDen[1], upperDen[2]}};
constexpr AnalogPrototype<2> dryFilterAPrototype{{4260452.5f, 4224.2295f, 1.0f},
                                                 {lowerDen[0], lowerDen[1], lowerDen[2]}};
constexpr AnalogPrototype<2> dryFilterBPrototype{{10868330.0f, 1753.2489f, 0.033425868f},
                                                 {upperDen[0], upperDen[1], upperDen[2]}};

// The three-segment saturation in front of the delay line, continuous at both joints.
float saturate(float e)
{
    // The scale cancels the middle slope, 0.67659 x 1.478 = 1, so inputs from about -0.59 to 0.776
    // pass unchanged. Beyond that the slope falls to about 0.32 above and 0.39 below: an input of
    // 1 gives 0.849. The curve bends but has no hard limit.
    const float u = 0.67659f * e;
    if (u > 0.525f) return 0.77595f + 0.48f * (u - 0.525f);
    if (u < -0.4f) return -0.5912f + 0.573f * (u + 0.4f);
    return 1.478f * u;
}
} // namespace

void ElectricFlangerKernel::prepare()
{
    // A minimal line that stands in until setSampleRate allocates the real length.
    delayLine.allocate(1);
    markPrepared();
}

void ElectricFlangerKernel::release()
{
    for (SampleBuffer* buffer : {&inputBuffer, &controlBuffer, &dryBuffer, &wetBuffer})
        buffer->init();
    delayLine.release();
    markReleased();
}

void ElectricFlangerKernel::reset()
{
    delayLine.clear();
    for (FirstOrderSection* s :
         {&inputHighpass, &inputShelf, &feedbackShelf, &feedbackHighpass, &wetHighpass, &dryHighpass})
        s->clearState();
    for (BiquadSection* s :
         {&feedbackFilterA, &feedbackFilterB, &wetFilterA, &wetFilterB, &dryFilterA, &dryFilterB})
        s->clearState();
    // The loop's last output has to go along with the filter states, or the first sample after a
    // reset would still carry old sound.
    feedbackSample = 0.0f;
    lfo.phase = 0.0f;
}

void ElectricFlangerKernel::setSampleRate(float fs)
{
    // Stored first, because designSections reads the member.
    sampleRate = fs;
    delayLine.release();
    // At 48 kHz this is 299 + 1 = 300 samples, while the longest delay the sweep asks for, 5.711
    // ms, is about 274. Raising the sweep's top needs a longer line.
    delayLine.allocate(int(longestDelaySeconds * fs) + 1);
    lfo.setSampleRate(fs);
    updateLfo();
    designSections();
}

void ElectricFlangerKernel::designSections()
{
    const float fs = sampleRate;
    inputHighpassPrototype.designInto(inputHighpass, fs);
    inputShelfPrototype.designInto(inputShelf, fs);
    feedbackShelfPrototype.designInto(feedbackShelf, fs);
    for (FirstOrderSection* s : {&feedbackHighpass, &wetHighpass, &dryHighpass})
        pathHighpassPrototype.designInto(*s, fs);
    feedbackFilterAPrototype.designInto(feedbackFilterA, fs);
    feedbackFilterBPrototype.designInto(feedbackFilterB, fs);
    wetFilterAPrototype.designInto(wetFilterA, fs);
    wetFilterBPrototype.designInto(wetFilterB, fs);
    dryFilterAPrototype.designInto(dryFilterA, fs);
    dryFilterBPrototype.designInto(dryFilterB, fs);
}

void ElectricFlangerKernel::setMaxBlockSize(int32_t frames)
{
    maxBlockSize = frames;
    for (SampleBuffer* buffer : {&inputBuffer, &controlBuffer, &dryBuffer, &wetBuffer})
        allocateSampleBuffer(*buffer, frames);
}

void ElectricFlangerKernel::setRate(float x)
{
    rateSetting = x;
    updateLfo();
}

void ElectricFlangerKernel::setRange(float x)
{
    range = x;
    updateLfo();
}

void ElectricFlangerKernel::setTempoSync(int32_t division, int32_t type, float bpm)
{
    tempo = bpm;
    noteDivision = division;
    noteType = type;
    // With sync off the note and tempo are only remembered; setBpmSync applies them later.
    if (bpmSync) updateLfo();
}

void ElectricFlangerKernel::setBpmSync(float on)
{
    if ((on != 0.0f) == bpmSync) return;
    bpmSync = on != 0.0f;
    updateLfo();
}

// The rate, 0.0426 to 6.289 Hz, and the sweep of the control value from 0.1 to the top "Range" sets.
void ElectricFlangerKernel::updateLfo()
{
    const float hz =
        bpmSync ? std::clamp(1.0f / noteDurationSeconds(noteDivision, noteType, tempo), slowestHz, fastestHz)
                : slowestHz + 6.246755f * std::pow(rateSetting, 2.2346017f);
    lfo.setRate(hz);
    // At range 0.5 the top is 5.38, giving an offset of 2.74 and a scale of 2.64. At range 0 the
    // scale is 0 and the delay stands still at its shortest.
    const float top = lowestControl + 10.560001f * range;
    lfoOffset = (lowestControl + top) / 2.0f;
    lfoScale = (top - lowestControl) / 2.0f;
}

// The delay in samples of each sample of the block: 0.547 ms at control 0.1 to 5.711 ms at 10.66.
void ElectricFlangerKernel::renderDelays(float* delays, int n)
{
    // A constant 1 selects the top of the sweep, so in manual mode the range sets the delay
    // directly: 0.5 gives control 5.38 and about 3.13 ms. The LFO is not run meanwhile and resumes
    // from the phase it had.
    if (manual)
        std::fill(delays, delays + n, 1.0f);
    else
        lfo.process(delays, n);
    for (int i = 0; i < n; ++i)
        delays[i] = (0.0004982516f + 0.00048899563f * (lfoScale * delays[i] + lfoOffset)) * sampleRate;
}

// The input stage: high-pass, shelf, then clamped to the stage's swing.
void ElectricFlangerKernel::feedInput(const float* in, float* x, int n)
{
    onSectionCopies(
        [&](FirstOrderSection& highpass, FirstOrderSection& shelf)
        {
            for (int i = 0; i < n; ++i)
                x[i] = std::clamp(shelf.tick(highpass.tick(in[i])), inputFloor, inputCeiling);
        },
        inputHighpass, inputShelf);
}

// The dry and the delayed paths through their own filters, summed.
void ElectricFlangerKernel::mixPaths(const float* dry, const float* wet, float* out, int n)
{
    onSectionCopies(
        [&](FirstOrderSection& dryLow, BiquadSection& dryA, BiquadSection& dryB, FirstOrderSection& wetLow,
            BiquadSection& wetA, BiquadSection& wetB)
        {
            for (int i = 0; i < n; ++i)
                out[i] = outputGain * (dryB.tick(dryA.tick(dryLow.tick(dry[i]))) +
                                       wetB.tick(wetA.tick(wetLow.tick(wet[i]))));
        },
        dryHighpass, dryFilterA, dryFilterB, wetHighpass, wetFilterA, wetFilterB);
}

void ElectricFlangerKernel::process(const float* in, float* out, int n)
{
    float* delays = controlBuffer.data.get();
    float* x = inputBuffer.data.get();
    float* dry = dryBuffer.data.get();
    float* wet = wetBuffer.data.get();
    renderDelays(delays, n);
    // The input is copied into scratch before anything is written to out, so both may be the same
    // buffer.
    feedInput(in, x, n);
    float feedbackIn = feedbackSample;
    const float amount = color;
    onSectionCopies(
        [&](FirstOrderSection& highpass, BiquadSection& filterA, BiquadSection& filterB,
            FirstOrderSection& shelf)
        {
            for (int i = 0; i < n; ++i)
            {
                const float e = x[i] + feedbackIn;
                // The dry path takes the sum before saturation, so it contains the feedback as
                // well as the input.
                dry[i] = e;
                const float d = delayLine.processSample(saturate(e), delays[i]);
                wet[i] = d;
                // The result is used with the next sample, and this one-sample lag is what lets
                // the loop be computed in order. It also ties the loop to single samples, while
                // the steps outside it can run over whole blocks.
                feedbackIn = shelf.tick(amount * filterB.tick(filterA.tick(highpass.tick(d))));
            }
        },
        feedbackHighpass, feedbackFilterA, feedbackFilterB, feedbackShelf);
    // Kept for the first sample of the next block; without it the feedback would break off at each
    // block edge.
    feedbackSample = feedbackIn;
    mixPaths(dry, wet, out, n);
}
