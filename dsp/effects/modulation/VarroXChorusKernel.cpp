/*
 * Writes one LFO-driven delay time per sample into a buffer, reads the delay line at those times
 * into a second buffer, filters that and adds it to the input. The setters clamp and store a knob
 * value, then recompute what depends on it, while setSampleRate redoes everything measured in
 * samples. Both buffers come from setMaxBlockSize, so process needs that call first.
 */
#include "dsp/effects/modulation/VarroXChorusKernel.h"

#include "dsp/blocks/filters/AnalogPrototype.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/TableIndex.h"

#include <array>
#include <cmath>
#include <numbers>

using namespace QN::ZRB::TK;

namespace
{
constexpr int waveformSize = 105;
constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float bassOmega = twoPi * 200.0f;
constexpr float longestDelaySeconds = 0.0152f;
// -3 dB at DC rising to unity above a few hundred hertz.
constexpr AnalogPrototype<1> outputShelfPrototype{{1057.3284f, 1.0f}, {1493.516f, 1.0f}};

// One closed sine cycle from 0.5 up to 1, down to 0 and back to 0.5.
std::array<float, waveformSize> makeWaveform()
{
    std::array<float, waveformSize> w{};
    for (int i = 0; i < waveformSize; ++i)
        w[size_t(i)] = 0.5f + 0.5f * std::sin(twoPi * float(i) / float(waveformSize - 1));
    return w;
}

const std::array<float, waveformSize> waveform = makeWaveform();
} // namespace

void VarroXChorusKernel::prepare()
{
    lfo.waveform.setTable(waveform.data(), waveformSize, 0.0f, 1.0f, 1.0f, 1.0f);
    delayLine.allocate(1);
    markPrepared();
}

void VarroXChorusKernel::release()
{
    lfo.waveform.release();
    delayBuffer.init();
    wetBuffer.init();
    delayLine.release();
    markReleased();
}

void VarroXChorusKernel::reset()
{
    lfo.resetPhase();
    bassShelf.clearState();
    treblePeak.clearState();
    outputShelf.clearState();
    delayLine.clear();
}

void VarroXChorusKernel::setSampleRate(float fs)
{
    sampleRate = fs;
    updatePeriod();
    designBassShelf();
    designTreblePeak();
    outputShelfPrototype.designInto(outputShelf, fs);
    delayLine.release();
    // At 48 kHz this asks for 729 samples, just above the longest sweep of 15.125 ms or 726
    // samples (width 1, rate 0). Larger constants in updateDelays need a longer line here.
    delayLine.allocate(int(longestDelaySeconds * fs));
    updateDelays();
}

void VarroXChorusKernel::setMaxBlockSize(int32_t frames)
{
    maxBlockSize = frames;
    allocateSampleBuffer(delayBuffer, frames);
    allocateSampleBuffer(wetBuffer, frames);
}

void VarroXChorusKernel::setIntensity(float x)
{
    // The gain runs from 0.13 to 0.515, so some delayed signal remains at intensity 0.
    if (storeIfChanged(intensity, clampOrLow(x, 0.0f, 1.0f))) wetGain = 0.13f + 0.77f * 0.5f * std::sqrt(intensity);
}

void VarroXChorusKernel::setWidth(float x)
{
    if (storeIfChanged(width, clampOrLow(x, 0.0f, 1.0f))) updateDelays();
}

void VarroXChorusKernel::setRate(float x)
{
    if (!storeIfChanged(rate, clampOrLow(x, 0.0f, 1.0f))) return;
    updateDelays();
    updatePeriod();
}

void VarroXChorusKernel::setBass(float x)
{
    if (storeIfChanged(bass, clampOrLow(x, 0.0f, 1.0f))) designBassShelf();
}

void VarroXChorusKernel::setTreble(float x)
{
    if (storeIfChanged(treble, clampOrLow(x, 0.0f, 1.0f))) designTreblePeak();
}

// 0.1 to 10 Hz as a whole number of samples per cycle.
void VarroXChorusKernel::updatePeriod()
{
    // The sixth power gives slow cycles more of the knob's travel: rate 0.5 is about 0.255 Hz,
    // rate 1 is 10 Hz or 4800 samples at 48 kHz.
    lfo.setPeriod(int32_t(sampleRate / (0.1f + 9.9f * std::pow(rate, 6.0f))));
}

void VarroXChorusKernel::updateDelays()
{
    // Width 0 puts both ends at 2.475 ms, so nothing sweeps. At width 1 the range narrows from
    // 3.99..15.13 ms at rate 0 to 8.53..9.63 ms at rate 1, and the minimum stays below the
    // maximum.
    const float depth = std::sqrt(width);
    minDelay = sampleRate * 0.00055f * (4.5f + 2.75f * depth * std::exp2(2.0f * rate));
    maxDelay = sampleRate * 0.00055f * (4.5f + depth * (23.0f - 10.0f * rate));
}

// +30 x bass dB at DC, flat at high frequencies.
void VarroXChorusKernel::designBassShelf()
{
    // The zero moves up by g and the pole down by g, which makes the DC gain g squared; at bass 0
    // they coincide and the response is flat.
    const float g = std::pow(10.0f, 0.75f * bass);
    const AnalogPrototype<1> shelf{{g * bassOmega, 1.0f}, {bassOmega / g, 1.0f}};
    shelf.designInto(bassShelf, sampleRate);
}

// +24 x treble dB at 6500 Hz.
void VarroXChorusKernel::designTreblePeak()
{
    const float w = twoPi * prewarpFrequency(6500.0f, sampleRate);
    const float g = std::pow(10.0f, 0.6f * treble);
    const float square = 1.0f / (w * w);
    // At the centre the constant and squared terms cancel, leaving g / (1 / g), or g squared;
    // treble 0 makes both polynomials equal.
    const AnalogPrototype<2> peak{{1.0f, g / (0.3f * w), square}, {1.0f, 1.0f / (0.3f * g * w), square}};
    peak.designInto(treblePeak, sampleRate);
}

void VarroXChorusKernel::process(const float* in, float* out, int n)
{
    float* delays = delayBuffer.data.get();
    float* wet = wetBuffer.data.get();
    const float span = maxDelay - minDelay;
    for (int i = 0; i < n; ++i)
        delays[i] = minDelay + lfo.next() * span;
    delayLine.process(in, delays, wet, n);
    bassShelf.process(wet, wet, n);
    treblePeak.process(wet, wet, n);
    for (int i = 0; i < n; ++i)
        out[i] = in[i] + wetGain * wet[i];
    outputShelf.process(out, out, n);
}
