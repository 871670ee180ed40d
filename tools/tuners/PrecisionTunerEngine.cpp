/*
 * Measures how far a played note lies from its tempered target, in two stages. The basic tuner
 * names the note and octave, then a narrow band-pass is tuned to that target and the zero
 * crossings of its output give the exact period. process runs this chain block by block, and
 * retargets when the note or octave changes or a setter has cleared currentNote. Readers get the
 * results through atomics and two queues. The sample rate and the block size must be set before
 * the first block, because they size the buffers.
 */
#include "tools/tuners/PrecisionTunerEngine.h"

#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::TK
{

namespace
{

// The remainder in C++ keeps the sign of x, hence the second step: -1 gives -1, then 11.
int mod12(int x)
{
    return ((x % 12) + 12) % 12;
}

float clampUnit(float x)
{
    return std::clamp(x, -1.0f, 1.0f);
}

} // namespace

// Rows are temperaments, columns are semitones above the root key, and entries are cents away from
// equal temperament. Row 0 must stay all zeros, because process skips the tempered choice of note
// for it.
const float PrecisionTunerEngine::temperamentCents[temperamentCount][12] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 13.7f, 3.9f, -5.9f, 7.9f, -1.9f, 11.8f, 2.0f, 15.7f, 5.9f, -3.9f, 9.8f},
    {0, -29.3f, 4.0f, 15.7f, -13.6f, -1.9f, -31.2f, 2.0f, -27.3f, -15.6f, 17.6f, -11.7f},
    {0, -23.7f, -6.8f, 10.3f, -13.7f, 3.2f, -20.1f, -3.4f, -27.4f, -10.4f, 7.2f, -16.8f},
    {0, -9.8f, -7.8f, -5.9f, -13.7f, -1.9f, -9.7f, -3.9f, -7.8f, -11.7f, -3.9f, -11.7f},
    {0, -9.8f, -6.9f, -5.9f, -8.3f, -2.0f, -11.8f, -3.5f, -7.9f, -10.3f, -4.0f, -6.4f},
    {0, -9.8f, -3.8f, -5.9f, -7.6f, -1.9f, -11.9f, -1.9f, -7.8f, -5.8f, -3.9f, -9.5f},
    {0, -9.8f, -5.5f, -5.9f, -10.9f, -1.9f, -11.7f, -2.7f, -7.8f, -8.2f, -3.9f, -9.0f},
};

PrecisionTunerEngine::PrecisionTunerEngine()
    : waveBuffer(size_t(TunerWaveFrame::capacity), 0.0f) // sized once: a new length never reallocates
{
    bandPass.init();
    smoother.init();
}

void PrecisionTunerEngine::init()
{
    // At 44100 Hz this makes a refresh due once more than 44 samples have come in, so longer
    // blocks get a new basic reading each time.
    basicTuner.setUpdateRate(1000.0f);
    basicTuner.setReferencePitch(referencePitch.load(std::memory_order_relaxed));
    basicTuner.setGateOpenLevel(-40.0f);
    basicTuner.setGateCloseLevel(-55.0f);
    basicTuner.setSilenceTime(0.01f);
    basicTuner.setMinimumAgreement(2);
    inputMeter.markPrepared();
    inputMeter.setMetering(true);
    initialised = true;
}

void PrecisionTunerEngine::release()
{
    inputMeter.release();
    workBuffer = {};
    measureBuffer = {};
    outputBuffer = {};
    initialised = false;
}

void PrecisionTunerEngine::setSampleRate(float hz)
{
    sampleRate = hz;
    frequency.store(0.0f, std::memory_order_relaxed);
    float b[3];
    float a[2];
    // Designed for a rate of 400 Hz whatever hz is; smootherDecimation below brings the signal to
    // about that rate, for example 44100 / 400 = 110 samples a step. The two figures must change
    // together.
    designButterworthLowpass2(b, a, 1.0f, 2.25f, 400.0f);
    smoother.setCoefficients(b, a);
    designBandPass();
    basicTuner.setSampleRate(hz);
    samplesSinceNoteChange = 0;
    smootherDecimation = std::max(1, int(hz / 400.0f));
    valueInterval = std::max(1, int(hz / valueRate.load(std::memory_order_relaxed)));
    // A fifth of a second holds two periods down to 10 Hz, which is 8820 samples at 44100 Hz.
    captureBuffer.assign(size_t(std::max(0, int(hz / 5.0f))), 0.0f);
    upsampledBuffer.assign(size_t(std::max(0, int(hz / 5.0f))), 0.0f);
    inputMeter.setSampleRate(hz);
}

void PrecisionTunerEngine::setMaxBlockSize(int n)
{
    maxBlockSize = n;
    workBuffer.assign(size_t(n), 0.0f);
    // The extra element holds the last sample of the previous block, so that a crossing between
    // two blocks is found.
    measureBuffer.assign(size_t(n + 1), 0.0f);
    outputBuffer.assign(size_t(n), 0.0f);
    basicTuner.setMaxBlockSize(n);
    inputMeter.setBlockSize(n);
}

void PrecisionTunerEngine::setSensitivityDb(float dB)
{
    sensitivityGain.store(dbToGain(dB), std::memory_order_relaxed);
}

bool PrecisionTunerEngine::setDecimation(float rate)
{
    // Keeps the upper bound at 1 or more, as std::clamp requires. An out-of-range rate is still
    // stored, clamped, and only the return value tells: 0.5 is held as 1 and gives false.
    const float limit = sampleRate > 1.0f ? sampleRate : 1.0f;
    valueRate.store(std::clamp(rate, 1.0f, limit), std::memory_order_relaxed);
    return rate > 1.0f && rate < sampleRate;
}

void PrecisionTunerEngine::setWaveDecimation(int points)
{
    waveLength.store(std::clamp(points, 1, TunerWaveFrame::capacity), std::memory_order_relaxed);
}

void PrecisionTunerEngine::setTemperament(int t)
{
    temperament.store(std::clamp(t, 0, temperamentCount - 1), std::memory_order_relaxed);
    // Without this the next block would find the same note and keep the band-pass on the old
    // target.
    currentNote.store(noNote, std::memory_order_relaxed);
}

void PrecisionTunerEngine::setRootKey(int key)
{
    rootKey.store(mod12(key), std::memory_order_relaxed);
    currentNote.store(noNote, std::memory_order_relaxed);
}

void PrecisionTunerEngine::setReference(float hz)
{
    referencePitch.store(hz, std::memory_order_relaxed);
    currentNote.store(noNote, std::memory_order_relaxed);
    basicTuner.setReferencePitch(hz);
}

// The table column counts from the root key: with root 3, note 2 reads column 11.
float PrecisionTunerEngine::offsetOf(int note) const
{
    return temperamentCents[temperament.load(std::memory_order_relaxed)]
                           [mod12(note - rootKey.load(std::memory_order_relaxed))];
}

float PrecisionTunerEngine::targetFrequencyOf(int note, int octave) const
{
    // Note 0 is A and octaves begin at note 3. Note 0 in octave 4 gives 9/12 + 0.25 + 4 - 5 = 0,
    // the reference itself; note 3 in octave 4 gives -0.75, about 261.6 Hz for a reference of 440.
    // The last factor adds the temperament's offset in cents.
    const float exponent = float(mod12(note - 3)) / 12.0f + 0.25f + float(octave) - 5.0f;
    return referencePitch.load(std::memory_order_relaxed) * std::pow(2.0f, exponent) *
           std::pow(1.0005778f, offsetOf(note));
}

// Places the reading between its two equal-tempered neighbours, in cents above the lower one, and
// splits them midway between their tempered positions. With offsets of 0 and -29.3 the boundary is
// 35.35, so a reading 40 cents above the lower note goes to the upper one.
int PrecisionTunerEngine::chooseTemperedNote(int note, float basicCents) const
{
    const int low = basicCents > 0.0f ? note : mod12(note - 1);
    const int high = basicCents > 0.0f ? mod12(note + 1) : note;
    const float position = basicCents > 0.0f ? basicCents : basicCents + 100.0f;
    const float boundary = 50.0f + 0.5f * (offsetOf(low) + offsetOf(high));
    return position < boundary ? low : high;
}

// Analog band-pass of Q 25 with unity gain at the target, mapped without prewarping.
void PrecisionTunerEngine::designBandPass()
{
    if (sampleRate <= 0.0f) return;
    const float w0 = 6.2831855f * target;
    float b[3];
    float a[2];
    bilinearSecondOrder(b, a, 0.0f, 1.0f / (25.0f * w0), 0.0f, 1.0f, 1.0f / (25.0f * w0), 1.0f / (w0 * w0),
                        sampleRate);
    bandPass.setCoefficients(b, a);
}

// For callers that need no output samples: the deviations land in a scratch buffer and are picked
// up through getNote, popValue and popFrame.
void PrecisionTunerEngine::analyse(const float* buffer, int n)
{
    process(buffer, outputBuffer.data(), n);
}

void PrecisionTunerEngine::retarget(int note, int octave)
{
    currentNote.store(note, std::memory_order_relaxed);
    currentOctave = octave;
    target = targetFrequencyOf(note, octave);
    designBandPass();
    std::fill(crossingTimes, crossingTimes + 3, 0.0f);
    crossingCount = 0;
    // The first element of measureBuffer belongs to the previous block, so index 0 stands for time
    // -1.
    timeOrigin = -1;
    capturePosition = 0;
    framesCaptured = 0;
    capturePhase = 0.0f;
    periodSamples = sampleRate / target;
    // At 44100 Hz and a target of 440 Hz a period is 100.227 samples and two are 200.45: the
    // length is 200 and the fraction 0.45, which captureWave makes up for.
    captureLength = int(periodSamples * periodsPerCapture);
    captureFraction = periodSamples * periodsPerCapture - float(captureLength);
    samplesSinceNoteChange = 0;
}

void PrecisionTunerEngine::process(const float* input, float* output, int n)
{
    n = std::min(n, maxBlockSize);
    if (n <= 0) return;

    inputMeter.gain = sensitivityGain.load(std::memory_order_relaxed);
    inputMeter.process(input, output, n);
    basicTuner.process(output, n);
    int note = 0;
    int octave = 0;
    float basicCents = 0.0f;
    const bool found = basicTuner.getNote(&note, &octave, &basicCents);
    const float basicFrequency = basicTuner.getFrequency();

    if (found && temperament.load(std::memory_order_relaxed) != 0)
    {
        const int chosen = chooseTemperedNote(note, basicCents);
        // The octave number changes between notes 2 and 3, so moving across that border must move
        // the octave too, or the target would be an octave off.
        if (note == 2 && chosen == 3)
            ++octave;
        else if (note == 3 && chosen == 2)
            --octave;
        note = chosen;
    }
    // The metered signal in output feeds the basic tuner alone; the band-pass takes its samples
    // from input, and output is then reused for its result.
    std::copy(input, input + n, workBuffer.begin());

    if (!found)
    {
        std::fill(output, output + n, noReading);
        currentNote.store(noNote, std::memory_order_relaxed);
    }
    else
    {
        if (note != currentNote.load(std::memory_order_relaxed) || octave != currentOctave)
            retarget(note, octave);
        bandPass.process(workBuffer.data(), output, n);
        if (oscilloscopeEnabled.load(std::memory_order_relaxed)) captureWave(output, n);
        measurePeriod(output, n);

        // The narrow band-pass needs time to build up on a new target, so its early crossings are
        // not shown. The smoother restarts on the first block after that.
        if (float(samplesSinceNoteChange) < settleTime * sampleRate)
        {
            std::fill(output, output + n, noReading);
            restartSmoother = true;
        }
        else
        {
            // A precise reading more than a semitone off the target (a wrong
            // octave, noise) gives way to the basic tuner's deviation.
            if (std::fabs(cents) > 100.0f)
            {
                std::fill(output, output + n, clampUnit(basicCents / 100.0f) - offsetOf(note) / 100.0f);
                frequency.store(basicFrequency, std::memory_order_relaxed);
            }
            smooth(output, n);
        }
        samplesSinceNoteChange += n;
    }

    float sum = 0.0f;
    for (int i = 0; i < n; ++i)
    {
        // The counter runs on across blocks, so the spacing of the queued values does not depend
        // on the block size. Blocks without a reading go through here too.
        if (++valueCounter >= valueInterval)
        {
            valueFifo.push(output[i]);
            valueCounter = 0;
        }
        sum += output[i];
    }
    blockMean.store(sum / float(n), std::memory_order_relaxed);
    newValue.store(true, std::memory_order_relaxed);
}

// The smoother runs at 400 Hz and holds its value in between.
void PrecisionTunerEngine::smooth(float* out, int n)
{
    if (restartSmoother)
    {
        // Starts from the first new value and refreshes smoothedValue at once; otherwise the old
        // note's value would be held until the next decimated step.
        smoother.settle(out[0]);
        restartSmoother = false;
        smoother.process(out, &smoothedValue, 1);
    }
    for (int i = 0; i < n; ++i)
    {
        if (++smootherCounter >= smootherDecimation)
        {
            smootherCounter = 0;
            smoother.process(out + i, &smoothedValue, 1);
        }
        out[i] = smoothedValue;
    }
}

// Times the zero crossings (both directions) of the band-passed block: the
// span of the last three is one period. Leaves the clamped deviation in out.
void PrecisionTunerEngine::measurePeriod(float* out, int n)
{
    measureBuffer[0] = lastSample;
    std::copy(out, out + n, measureBuffer.begin() + 1);
    lastSample = out[n - 1];
    for (int i = 0; i < n; ++i)
    {
        const float a = measureBuffer[size_t(i)];
        const float b = measureBuffer[size_t(i + 1)];
        // A sample of exactly zero counts once, when it is a; as b it makes the product 0 and is
        // passed over. Otherwise the crossing is interpolated: a = 0.3 and b = -0.1 put it 0.75 of
        // a sample after a.
        if (a == 0.0f || a * b < 0.0f)
        {
            const float time = float(timeOrigin + i) + (a == 0.0f ? 0.0f : a / (a - b));
            if (crossingCount == 3)
            {
                // Dropping the oldest time lets each further crossing give a new full period, half
                // a period after the last one.
                crossingTimes[0] = crossingTimes[1];
                crossingTimes[1] = crossingTimes[2];
                crossingCount = 2;
            }
            crossingTimes[crossingCount++] = time;
            if (crossingCount == 3)
            {
                const float f = sampleRate / (crossingTimes[2] - crossingTimes[0]);
                frequency.store(f, std::memory_order_relaxed);
                // Turns the frequency ratio into cents: a span of 100 samples at 44100 Hz is 441
                // Hz, about 3.9 cents above a target of 440.
                cents = std::log(f / target) / 0.00057764055f;
                // Times and origin shift by the same amount, so later spans are unaffected, while
                // the numbers stay small enough for a float to keep the fraction of a sample.
                for (float& t : crossingTimes)
                    t -= float(timeOrigin);
                timeOrigin = 0;
            }
        }
        out[i] = clampUnit(cents / 100.0f);
    }
    timeOrigin += n;
}

// Gathers two target periods of the band-passed signal per frame; a sample is
// skipped whenever the fractional frame length has added up to a whole one, so
// an in-tune note stands still on the screen.
void PrecisionTunerEngine::captureWave(const float* in, int n)
{
    for (int j = 0; j < n;)
    {
        if (capturePosition >= captureLength)
        {
            pushFrame();
            framesCaptured += 1;
            // With a fraction of 0.45 the phases run 0.45, 0.91, 0.36: the fall at the third frame
            // shows that a whole sample has built up, and one is skipped. That sample may be the
            // block's last, hence the check before in[j] is read.
            const float product = captureFraction * float(framesCaptured);
            const float phase = product - std::floor(product);
            if (phase < capturePhase) ++j;
            capturePhase = phase;
            capturePosition = 0;
            if (j >= n) break;
        }
        // A frame longer than the capture buffer (a target below 10 Hz) is not shown.
        if (capturePosition < int(captureBuffer.size())) captureBuffer[size_t(capturePosition)] = in[j];
        ++capturePosition;
        ++j;
    }
}

void PrecisionTunerEngine::pushFrame()
{
    const int count = capturePosition;
    const int points = waveLength.load(std::memory_order_relaxed);
    if (count < 1 || count > int(captureBuffer.size())) return;

    float peak = 0.0f;
    for (int i = 0; i < count; ++i)
        peak = std::max(peak, std::fabs(captureBuffer[size_t(i)]));
    // A silent frame stays all zeros instead of being divided by zero.
    if (peak != 0.0f)
        for (int i = 0; i < count; ++i)
            captureBuffer[size_t(i)] /= peak;

    // Linear upsampling by m, then linear resampling to the frame's points.
    const int m = (points + count - 1) / count;
    // The factor m is points / count rounded up: 200 samples for 512 points give m = 3 and 1 + 199
    // * 3 = 598 values, with both end samples kept.
    const int upsampled = 1 + (count - 1) * m;
    if (upsampled > int(upsampledBuffer.size())) return;
    upsampledBuffer[0] = captureBuffer[0];
    for (int k = 1; k < count; ++k)
    {
        const float from = captureBuffer[size_t(k - 1)];
        const float step = (captureBuffer[size_t(k)] - from) / float(m);
        for (int l = 1; l <= m; ++l)
            upsampledBuffer[size_t((k - 1) * m + l)] = from + step * float(l);
    }
    waveBuffer[0] = upsampledBuffer[0];
    for (int k = 1; k < points; ++k)
    {
        const float p = float(k) * float(upsampled) / float(points);
        const int i = int(p);
        const float r = p - float(i);
        // Interpolating between i - 1 and i keeps the read inside the upsampled data, since p
        // stays below its length. For p under 1 the index would be -1, so the first value is used
        // twice.
        const float before = upsampledBuffer[size_t(std::max(i - 1, 0))];
        waveBuffer[size_t(k)] = before * (1.0f - r) + upsampledBuffer[size_t(i)] * r;
    }
    waveFifo.pushWith([&](TunerWaveFrame& frame) { frame.assign(waveBuffer.data(), points); });
    newWave.store(true, std::memory_order_relaxed);
}

bool PrecisionTunerEngine::getNote(int* note, int* octave, float* centsOut)
{
    *note = 0;
    *centsOut = 0.0f;
    // measurePeriod limits its deviations to -1..1, so a mean below that is taken as no reading.
    // The mean is a fraction of a semitone and is what centsOut receives, in place of the basic
    // tuner's own deviation.
    const float mean = blockMean.load(std::memory_order_relaxed);
    if (mean < -1.0f) return false;
    int basicNote = 0;
    int basicOctave = 0;
    float basicCents = 0.0f;
    if (!basicTuner.getNote(&basicNote, &basicOctave, &basicCents)) return false;
    *note = mod12(basicNote - transposition.load(std::memory_order_relaxed));
    *octave = basicOctave;
    *centsOut = mean;
    return true;
}

const float* PrecisionTunerEngine::popValue()
{
    // Cleared before the queue is read, so that a block finishing in between raises the flag
    // again. process raises it after each block, even when no value was queued.
    newValue.store(false, std::memory_order_relaxed);
    return valueFifo.next();
}

const TunerWaveFrame* PrecisionTunerEngine::popFrame()
{
    newWave.store(false, std::memory_order_relaxed);
    return waveFifo.next();
}

} // namespace QN::ZRB::TK
