#include "dsp/effects/modulation/SwellKernel.h"

#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/units/NoteDuration.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace QN::ZRB::TK;

namespace
{
constexpr int chunkSize = 64; // the gains of a chunk are worked out before its samples leave the delay
} // namespace

void SwellKernel::prepare()
{
    duckTime = 0.015f;
    delayLine.allocate(0);
    markPrepared();
}

void SwellKernel::release()
{
    delayLine.release();
    markReleased();
}

void SwellKernel::reset()
{
    onsetFlag = false;
    windowCounter = 0;
    windowPeak = 0.0f;
    smoothedPeak = 0.0f;
    historyCount = 0;
    gain = fullLevel;
    fadeIncrement = 0.0f;
    faderState = full;
    fadeProgress = 0.0f;
    if (delayLine.prepared) delayLine.clear();
}

void SwellKernel::setSampleRate(float hz)
{
    sampleRate = hz;
    windowLength = int32_t(windowTime * hz);
    windowCounter = 0;
    faderRate = hz;
    const int32_t lookAhead = int32_t(lookAheadSeconds * hz);
    delayLine.release();
    delayLine.allocate(lookAhead);
    delayLine.setDelay(lookAhead);
    updateTime();
}

void SwellKernel::setDepth(float dB)
{
    duckLevel = dbToGain(dB);
}

void SwellKernel::setTime(float ms)
{
    timeMs = ms;
    if (!bpmSync) swellTime = ms / 1000.0f;
}

void SwellKernel::setSensitivity(float dB)
{
    threshold = dbToGain(dB);
}

void SwellKernel::setBpmSync(float flag)
{
    bpmSync = flag != 0.0f;
    updateTime();
}

void SwellKernel::setTempoSync(int32_t index, float bpm)
{
    noteIndex = index;
    tempo = bpm;
    if (bpmSync) updateTime();
}

void SwellKernel::updateTime()
{
    swellTime = bpmSync ? noteDurationSecondsByIndex(noteIndex, tempo) : timeMs / 1000.0f;
}

// An attack is a rise of the smoothed window peak by more than the rise ratio over the last windows
// above the threshold; after one the history starts again.
bool SwellKernel::detectOnset(float x)
{
    windowPeak = std::max(windowPeak, std::fabs(x));
    if (++windowCounter >= windowLength) windowEnded();
    const bool onset = onsetFlag;
    onsetFlag = false;
    return onset;
}

void SwellKernel::windowEnded()
{
    smoothedPeak = windowPeak + peakSmoothing * (smoothedPeak - windowPeak);
    if (smoothedPeak > threshold)
    {
        history[historyCount % historyLength] = smoothedPeak;
        ++historyCount;
        if (historyCount >= historyLength && smoothedPeak > riseRatio * history[historyCount % historyLength])
        {
            onsetFlag = true;
            historyCount = 0;
        }
    }
    else
        historyCount = 0;
    windowCounter = 0;
    windowPeak = 0.0f;
}

void SwellKernel::startFade(int32_t state, float target, float seconds)
{
    faderState = state;
    fadeStart = gain;
    fadeTarget = target;
    fadeProgress = 0.0f;
    fadeIncrement = 1.0f / (faderRate * seconds);
}

// An onset ducks from full or mid-swell (one while ducking is ignored); once ducked, the swell starts.
// A fade ends on its target, also one of no length (a tempo that is not positive).
float SwellKernel::nextGain(bool onset)
{
    if (faderState == ducked)
        startFade(swelling, fullLevel, swellTime);
    else if (onset && faderState != ducking)
        startFade(ducking, duckLevel, duckTime);
    if (fadeIncrement == 0.0f) return gain;
    const float curve = 0.5f + 0.5f * std::cos((1.0f - fadeProgress) * std::numbers::pi_v<float>);
    gain = fadeStart + curve * (fadeTarget - fadeStart);
    fadeProgress += fadeIncrement;
    if (fadeProgress >= 1.0f)
    {
        fadeProgress = 0.0f;
        fadeIncrement = 0.0f;
        gain = fadeTarget;
        faderState = faderState == ducking ? ducked : full;
    }
    return gain;
}

void SwellKernel::process(const float* in, float* out, int n)
{
    float gains[chunkSize];
    for (int pos = 0; pos < n; pos += chunkSize)
    {
        const int m = std::min(chunkSize, n - pos);
        for (int i = 0; i < m; ++i)
            gains[i] = nextGain(detectOnset(in[pos + i]));
        delayLine.process(in + pos, out + pos, m);
        for (int i = 0; i < m; ++i)
            out[pos + i] *= gains[i];
    }
}
