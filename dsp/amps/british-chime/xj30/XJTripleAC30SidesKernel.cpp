/*
 * Builds a stereo pair from one input by making a wet signal per side, chorus or echo according to
 * the mode, scaling it and adding the input back to both sides. Setters store their values and
 * recompute delay lengths or chorus speed only where the sync state makes them matter. Nothing
 * reaches the delay lines or choruses until prepare() has run, which then replays the stored
 * sample rate and block size. The echo path carries its feedback between samples and blocks in two
 * members beside the delay lines.
 */
#include "dsp/amps/british-chime/xj30/XJTripleAC30SidesKernel.h"

#include "dsp/amps/framework/BlockGain.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/units/NoteDuration.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr float log2Of10 = 3.321928f; // a knob at 0.5 gives a gain of 0.1
constexpr float echoLimit = 4.0f;     // the echo loop is clamped before each write
constexpr float echoCornerHz = 2000.0f;

float clampEcho(float v)
{
    return std::clamp(v, -echoLimit, echoLimit);
}

void addInto(const float* in, float* out, int n)
{
    for (int i = 0; i < n; ++i)
        out[i] += in[i];
}
} // namespace

void XJTripleAC30SidesKernel::prepare()
{
    for (TK::DelayLine* line : {&tapLine, &echoLine, &rightLine})
        line->allocate(0);
    leftChorus.prepare(false);
    rightChorus.prepare(true);
    leftChorus.setChorusMode(true);
    rightChorus.setChorusMode(true);
    // Must be set before the two calls below, since both setters only store their value and return
    // while it is false.
    ready = true;
    if (sampleRate > 0.0f) setSampleRate(sampleRate);
    if (maxBlockSize > 0) setMaxBlockSize(maxBlockSize);
}

void XJTripleAC30SidesKernel::release()
{
    for (TK::DelayLine* line : {&tapLine, &echoLine, &rightLine})
        line->release();
    leftChorus.release();
    rightChorus.release();
    ready = false;
}

void XJTripleAC30SidesKernel::setSampleRate(float fs)
{
    sampleRate = fs;
    if (!ready) return;
    tapLine.release();
    echoLine.release();
    rightLine.release();
    // The echo and right lines get two seconds against the tap's one because they run at twice the
    // delay: at 48 kHz, 96000 against 48000 samples.
    tapLine.allocate(int(fs));
    echoLine.allocate(int(2.0f * fs));
    rightLine.allocate(int(2.0f * fs));
    designDelayFilters();
    leftChorus.setSampleRate(fs);
    rightChorus.setSampleRate(fs);
    reset();
    updateDelayLengths();
    updateChorusSpeed();
}

void XJTripleAC30SidesKernel::designDelayFilters()
{
    float b[2], a[1];
    TK::designOnePoleLowpass(b, a, 1.0f, echoCornerHz, sampleRate);
    for (TK::FirstOrderSection* f : {&echoFilter, &tapFilter, &rightFilter})
        f->setCoefficients(b, a);
}

void XJTripleAC30SidesKernel::setMaxBlockSize(int n)
{
    maxBlockSize = n;
    if (!ready) return;
    leftChorus.setMaxBlockSize(n);
    rightChorus.setMaxBlockSize(n);
}

void XJTripleAC30SidesKernel::reset()
{
    if (!ready) return;
    for (TK::DelayLine* line : {&tapLine, &echoLine, &rightLine})
        line->clear();
    for (TK::FirstOrderSection* f : {&echoFilter, &tapFilter, &rightFilter})
        f->clearState();
    // These hold feedback outside the lines, so clearing the lines alone would let a remnant of
    // the old echo into the next sample.
    leftFeedbackState = rightFeedbackState = 0.0f;
    leftChorus.reset();
    rightChorus.reset();
}

// The left line repeats at the time, the echo line at twice it, the right side at twice the time; a
// synced note longer than a line's room is held to the room.
void XJTripleAC30SidesKernel::updateDelayLengths()
{
    if (!ready || sampleRate <= 0.0f) return;
    int d = 0, r = 0;
    if (!bpmSync)
    {
        // 300 ms at 48 kHz gives d = 14400 and r = 28800. With sync on and no positive tempo both
        // stay 0.
        d = int(delayTime * 0.001f * sampleRate);
        r = int((delayTime + delayTime) * 0.001f * sampleRate);
    }
    else if (tempo > 0.0f)
    {
        d = int(TK::noteDurationSamples(delayDivision, delayNoteType, tempo, sampleRate));
        r = 2 * d;
    }
    d = std::max(d, 0);
    tapLine.setDelay(std::min(d, tapLine.size - 1));
    echoLine.setDelay(std::min(2 * d, echoLine.size - 1));
    rightLine.setDelay(std::clamp(r, 0, rightLine.size - 1));
}

// Synced, the chorus makes one sweep per note, between 1 Hz (notes of a second or longer) and 3.003 Hz
// (notes of 333 ms or shorter): its rate is 1 + 2 s Hz.
void XJTripleAC30SidesKernel::updateChorusSpeed()
{
    speed = rate;
    if (bpmSync)
    {
        const float ms = 1000.0f * TK::noteDurationSeconds(chorusDivision, chorusNoteType, tempo);
        // A 500 ms note gives (2 - 1) * 0.5 = 0.5, hence 2 Hz. The tempo is tested first so that a
        // duration computed from a tempo of zero or less goes unused.
        speed = tempo <= 0.0f   ? 0.0f
                : ms <= 333.0f  ? 1.0015016f
                : ms >= 1000.0f ? 0.0f
                                : (1000.0f / ms - 1.0f) * 0.5f;
    }
    if (!ready || sampleRate <= 0.0f) return;
    leftChorus.setChorusSpeed(speed);
    rightChorus.setChorusSpeed(speed);
}

// The input must not share a buffer with either output: it is read again after both have been
// written.
void XJTripleAC30SidesKernel::processStereo(const float* in, float* left, float* right, int n)
{
    if (mode == chorus)
        processChorus(in, left, right, n);
    else if (mode == echo)
        processEcho(in, left, right, n);
    else
    {
        std::fill(left, left + n, 0.0f);
        std::fill(right, right + n, 0.0f);
    }
    applyBlockGain(left, n, sidesGain);
    applyBlockGain(right, n, sidesGain);
    addInto(in, left, n);
    addInto(in, right, n);
}

void XJTripleAC30SidesKernel::processChorus(const float* in, float* left, float* right, int n)
{
    leftChorus.process(in, left, n);
    rightChorus.process(in, right, n);
    applyBlockGain(left, n, chorusLevel);
    applyBlockGain(right, n, chorusLevel);
}

// The right side: one filtered echo loop. The left side: a filtered tap, then an echo loop fed by it
// whose feedback runs through the loop filter once more in the same sample.
void XJTripleAC30SidesKernel::processEcho(const float* in, float* left, float* right, int n)
{
    // Leaving filtering and clamping aside, with a delay d and both feedbacks at 0.5 an impulse
    // returns on the right near 2d, 4d, 6d at 1, 0.5, 0.25, and on the left near d, 3d, 5d at the
    // same strengths, so the sides alternate. The levels scale only the output, not the loop.
    for (int i = 0; i < n; ++i)
    {
        const float y = rightFilter.tick(in[i] + rightFeedbackState);
        const float e = rightLine.tick(clampEcho(y));
        rightFeedbackState = e * rightFeedback;
        right[i] = e * rightDelayLevel;
    }
    for (int i = 0; i < n; ++i)
    {
        const float t = tapFilter.tick(tapLine.tick(in[i]));
        const float y = echoFilter.tick(t * leftFeedback + leftFeedbackState);
        const float e = echoLine.tick(clampEcho(y));
        // Both ticks advance the same filter state, so their order is part of the sound.
        leftFeedbackState = echoFilter.tick(e * leftFeedback);
        left[i] = (t + e) * leftDelayLevel;
    }
}

void XJTripleAC30SidesKernel::setEffect(float e)
{
    const int next = int(e);
    // Setting the same mode again leaves running echoes alone; a real change clears them.
    if (next == mode) return;
    mode = next;
    reset();
}

void XJTripleAC30SidesKernel::setRate(float v)
{
    rate = v;
    // While synced the value is only stored; setBpmSync() applies it when sync goes off.
    if (!bpmSync) updateChorusSpeed();
}

void XJTripleAC30SidesKernel::setChorusLevel(float v)
{
    chorusLevel = std::pow(v, log2Of10);
}

void XJTripleAC30SidesKernel::setTime(float ms)
{
    delayTime = ms;
    if (!bpmSync) updateDelayLengths();
}

void XJTripleAC30SidesKernel::setSides(float v)
{
    sidesGain = std::pow(v, log2Of10);
}

void XJTripleAC30SidesKernel::setBpmSync(float on)
{
    const bool next = on != 0.0f;
    if (next == bpmSync) return;
    bpmSync = next;
    updateDelayLengths();
    updateChorusSpeed();
}

void XJTripleAC30SidesKernel::setChorusTempo(int division, int type, float bpm)
{
    // The tempo is shared with the delay, whose lengths follow only at their next update.
    tempo = bpm;
    chorusDivision = division;
    chorusNoteType = type;
    if (bpmSync) updateChorusSpeed();
}

void XJTripleAC30SidesKernel::setDelayTempo(int division, int type, float bpm)
{
    tempo = bpm;
    delayDivision = division;
    delayNoteType = type;
    if (bpmSync) updateDelayLengths();
}

} // namespace QN::ZRB::FX::VN3
