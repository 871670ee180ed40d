/*
 * Mixes the untouched input with an echo whose path is a treble shelf, a clamped delay line and a
 * one-pole tone filter. The filtered echo is scaled by feedbackGain and added to the next input of
 * the line. Time changes only set a new target for the gliding line, within the maximum that
 * setSampleRate() derives first.
 */
#include "dsp/effects/delay/VarroDelayKernel.h"

#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionCopies.h"
#include "dsp/blocks/units/NoteDuration.h"
#include "dsp/effects/delay/WholeSamples.h"

#include <algorithm>

using namespace QN::ZRB::TK;

namespace
{
const float levelScale = dbToGain(-1.0f);
constexpr float longestSeconds = 0.8f;
constexpr float writeLimit = 4.0f;
} // namespace

// The same level as setLevel(1) gives.
VarroDelayKernel::VarroDelayKernel() : level(levelScale) {}

void VarroDelayKernel::prepare()
{
    delayLine.allocate(1);
    markPrepared();
}

void VarroDelayKernel::release()
{
    delayLine.release();
    markReleased();
}

void VarroDelayKernel::reset()
{
    delayLine.clear();
    echo = 0.0f;
    inputShelf.clearState();
    toneFilter.clearState();
}

void VarroDelayKernel::setSampleRate(float fs)
{
    setSampleRateValue(fs);
    maxDelaySamples = int32_t(longestSeconds * fs);
    delayLine.release();
    delayLine.allocate(maxDelaySamples);
    updateDelay();
    designFilters();
}

void VarroDelayKernel::setLevel(float x)
{
    level = x * x * levelScale;
}

void VarroDelayKernel::setTime(float ms)
{
    if (time.setTime(ms)) updateDelay();
}

void VarroDelayKernel::setFeedback(float x)
{
    // The decibel part runs only from -9 dB to -1.5 dB over x = 0 to 1; the factor x is what
    // brings the repeats down to none.
    feedbackGain = dbToGain((x - 1.0f) * 7.5f - 1.5f) * x;
}

void VarroDelayKernel::setColor(float hz)
{
    toneHz = hz;
    designFilters();
}

void VarroDelayKernel::setBpmSync(float on)
{
    if (time.setSync(on != 0.0f)) updateDelay();
}

void VarroDelayKernel::setTempoSync(int noteDivision, int noteType, float bpm)
{
    if (time.setTempoSync(noteDivision, noteType, bpm)) updateDelay();
}

// A whole number of samples as the target, reached by a fractional glide.
void VarroDelayKernel::updateDelay()
{
    // At 48 kHz the bound is 38400 samples, so a time of 57600 is held there; NaN gives 0. Before
    // a sample rate is set both bounds are 0.
    delayLine.setDelay(float(wholeSamples(time.samples(sampleRate), 0, maxDelaySamples)));
}

void VarroDelayKernel::designFilters()
{
    if (sampleRate <= 0.0f) return;
    designOnePoleLowpass(toneFilter.b, toneFilter.a, 1.0f, toneHz, sampleRate);
    designBiquadHighShelf(inputShelf.b, inputShelf.a, 1.0f, -15.0f, 9420.0f, 1.35f, sampleRate);
}

void VarroDelayKernel::process(const float* in, float* out, int n)
{
    onSectionCopies(
        [&](BiquadSection& shelf, FirstOrderSection& tone)
        {
            float last = echo;
            for (int i = 0; i < n; ++i)
            {
                const float x = in[i];
                const float v = shelf.tick(x);
                // On the right, last is still the previous sample's echo. Feedback joins after the
                // shelf, so the shelf acts once while the tone filter darkens every repeat
                // further.
                last =
                    tone.tick(delayLine.tick(std::clamp(v + last * feedbackGain, -writeLimit, writeLimit)));
                out[i] = x + level * last;
            }
            // Carries the feedback over to the next block.
            echo = last;
        },
        inputShelf, toneFilter);
}
