/*
 * Listens for the strongest frequency in the input and sets a notch on it. Control calls only
 * store atomics, and process applies them at the start of a block, so filters and analysis buffers
 * change on the processing thread. A measurement averages several overlapping spectra, lets detect
 * decide once and then ends until it is started again. configure and release replace the buffers
 * directly and must not run at the same time as process.
 */
#include "dsp/engine/FeedbackKiller.h"

#include "dsp/blocks/fft/RealFFT.h"
#include "dsp/blocks/filters/FilterDesigners.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::TK
{

namespace
{

constexpr float notchQ = 2.871f;

// Notches stay between 20 Hz and just below Nyquist: the single-precision notch design is
// stable there.
float notchDesignFrequency(float hz, float fs)
{
    // At 48000 Hz the upper limit is 23520 Hz. The clamp needs a limit of at least 20, so fs must
    // be about 41 Hz or more.
    return std::clamp(hz, 20.0f, 0.49f * fs);
}

} // namespace

FeedbackKiller::FeedbackKiller()
{
    for (auto& n : notches)
        n.filter.init();
}

FeedbackKiller::~FeedbackKiller()
{
    if (configured) release();
}

void FeedbackKiller::configure(int n, int overlapDivisor, int perDecision, float smoothingBands,
                               float threshold)
{
    size = n;
    halfSize = n / 2;
    overlap = overlapDivisor;
    analysesPerDecision = perDecision;
    smoothing = smoothingBands;
    thresholdDb = threshold;
    history.assign(size_t(n), 0.0f);
    // The transform works in place, and n real samples give n / 2 + 1 complex bins, hence two
    // extra floats.
    work.assign(size_t(n + 2), 0.0f);
    spectrum.assign(size_t(halfSize), 0.0f);
    smoothed.assign(size_t(halfSize), 0.0f);
    transform = std::make_unique<RealFFT>(n);
    collected = 0;
    writePosition = 0;
    analysed = 0;
    for (auto& notch : notches)
        notch.status.store(free, std::memory_order_relaxed);
    configured = true;
}

void FeedbackKiller::release()
{
    history = {};
    work = {};
    spectrum = {};
    smoothed = {};
    transform.reset();
    size = 0;
    halfSize = 0;
    configured = false;
}

void FeedbackKiller::setSampleRate(float hz)
{
    sampleRate.store(hz, std::memory_order_relaxed);
    // The release store comes after the new rate, so the acquiring exchange in applyRequests is
    // sure to see it.
    redesignRequested.store(true, std::memory_order_release);
}

void FeedbackKiller::setNotchFrequency(int i, float hz)
{
    notches[i].frequency.store(hz, std::memory_order_relaxed);
    redesignRequested.store(true, std::memory_order_release);
}

void FeedbackKiller::startMeasurement(bool start)
{
    if (start)
    {
        int32_t idle = 0;
        // Succeeds only from 0, so a start during a measurement does not disturb it.
        measuring.compare_exchange_strong(idle, 1, std::memory_order_acq_rel);
        return;
    }
    measuring.store(0, std::memory_order_release);
    clearRequested.store(true, std::memory_order_release);
}

void FeedbackKiller::setBypassed(bool bypassed)
{
    bypassedFlag.store(bypassed, std::memory_order_relaxed);
    // Lifting the bypass later does not resume the measurement.
    if (bypassed) startMeasurement(false);
}

void FeedbackKiller::applyRequests()
{
    if (clearRequested.exchange(false, std::memory_order_acq_rel)) clearMeasurement();
    if (redesignRequested.exchange(false, std::memory_order_acq_rel)) designActiveNotches();
}

void FeedbackKiller::designActiveNotches()
{
    const float fs = sampleRate.load(std::memory_order_relaxed);
    for (auto& notch : notches)
    {
        if (notch.status.load(std::memory_order_relaxed) != active) continue;
        float b[3];
        float a[2];
        designBiquadNotch(b, a, 1.0f,
                          notchDesignFrequency(notch.frequency.load(std::memory_order_relaxed), fs), notchQ,
                          fs);
        notch.filter.setCoefficients(b, a);
    }
}

void FeedbackKiller::clearMeasurement()
{
    std::fill(history.begin(), history.end(), 0.0f);
    std::fill(work.begin(), work.end(), 0.0f);
    std::fill(spectrum.begin(), spectrum.end(), 0.0f);
    // The write position may stay where it is, since the ring is refilled completely before the
    // next analysis reads it.
    collected = 0;
    analysed = 0;
}

void FeedbackKiller::process(const float* input, float* output, int frames)
{
    // Copied first, so an unconfigured or bypassed block passes through unchanged and the notches
    // can work in place on the output.
    if (input != output) std::copy(input, input + frames, output);
    if (!configured) return;
    applyRequests();
    if (bypassedFlag.load(std::memory_order_relaxed)) return;

    if (measuring.load(std::memory_order_acquire) == 1)
    {
        // Runs before the notches, so even with input and output in one buffer the unfiltered
        // signal is measured. The flag is checked for each sample because analyse may end the
        // measurement within the block.
        for (int i = 0; i < frames && measuring.load(std::memory_order_relaxed) == 1; ++i)
        {
            history[size_t(writePosition)] = input[i];
            writePosition = writePosition + 1 == size ? 0 : writePosition + 1;
            if (++collected == size) analyse();
        }
    }

    for (auto& notch : notches)
        if (notch.status.load(std::memory_order_relaxed) == active)
            notch.filter.process(output, output, frames);
}

// One windowed transform of the latest N samples into the running mean of the
// magnitude spectrum; after the last analysis of a measurement, the decision.
void FeedbackKiller::analyse()
{
    // The write position now points at the oldest sample. With size 8 and position 3, samples 3 to
    // 7 go to the front and 0 to 2 follow, which restores time order.
    const auto oldest = history.begin() + writePosition;
    std::copy(oldest, history.end(), work.begin());
    std::copy(history.begin(), oldest, work.begin() + (size - writePosition));
    for (int i = 0; i < size; ++i)
        work[size_t(i)] *= float(0.5 - 0.5 * std::cos(2.0 * 3.141592653589793 * double(i) / double(size)));
    transform->forward(work.data());

    const int k = ++analysed;
    // The DC bin is held at zero so that an offset cannot win as the peak.
    spectrum[0] = 0.0f;
    for (int j = 1; j < halfSize; ++j)
    {
        const float re = work[size_t(2 * j)];
        const float im = work[size_t(2 * j + 1)];
        // With a mean of 4 after two analyses and a new magnitude of 10, the third gives (2 * 4 +
        // 10) / 3 = 6.
        spectrum[size_t(j)] = (float(k - 1) * spectrum[size_t(j)] + std::sqrt(re * re + im * im)) / float(k);
    }
    // Counts the overlapping samples as already collected: with size 4096 and overlap 4 it
    // restarts at 3072, so the next analysis follows after 1024 new samples.
    collected = size * (overlap - 1) / overlap;

    if (analysed == analysesPerDecision)
    {
        detect();
        clearMeasurement();
        measuring.store(0, std::memory_order_release);
    }
}

void FeedbackKiller::detect()
{
    const std::vector<float>* values = &spectrum;
    if (smoothing > 0.0f)
    {
        // The band is 1 / smoothing octaves wide around each bin. With smoothing 3, bin 100
        // averages bins 89 to 112.
        const float lo = std::pow(2.0f, -0.5f / smoothing);
        const float hi = std::pow(2.0f, 0.5f / smoothing);
        for (int i = 0; i < halfSize; ++i)
        {
            const int a = int(lo * float(i));
            const int b = int(hi * float(i));
            const int top = std::min(halfSize - 1, b);
            float sum = 0.0f;
            for (int j = a; j <= top; ++j)
                sum += spectrum[size_t(j)];
            smoothed[size_t(i)] = sum / float(b - a + 1);
        }
        values = &smoothed;
    }

    int peak = 0;
    for (int i = 1; i < halfSize; ++i)
        if ((*values)[size_t(i)] > (*values)[size_t(peak)]) peak = i;
    const float level = 20.0f * std::log10((*values)[size_t(peak)] / float(size));
    // Written as a negation so that NaN is rejected too. Silence gives minus infinity and ends
    // here for any finite threshold.
    if (!(level >= thresholdDb)) return;

    // Bin 100 of 4096 at 48000 Hz is 1171.875 Hz.
    const float f = sampleRate.load(std::memory_order_relaxed) * float(peak) / float(size);
    Notch* chosen = nullptr;
    // Free notches are used up before released ones. When all are active nothing is replaced and
    // the result is dropped.
    for (int wanted : {int(free), int(released)})
    {
        for (auto& notch : notches)
        {
            if (notch.status.load(std::memory_order_relaxed) == wanted)
            {
                chosen = &notch;
                break;
            }
        }
        if (chosen != nullptr) break;
    }
    if (chosen == nullptr) return;
    chosen->frequency.store(f, std::memory_order_relaxed);
    chosen->status.store(active, std::memory_order_relaxed);
    // The status has to be active by now, or the new notch would be skipped. It already filters
    // the current block.
    designActiveNotches();
}

} // namespace QN::ZRB::TK
