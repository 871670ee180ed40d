#include "tools/tuners/BasicTuner.h"

#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "tools/NoteTable.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace QN::ZRB::TK
{

namespace
{

// Per-mille deviation between two positive lengths.
int64_t deviation(int64_t x, int64_t y)
{
    return std::max(x, y) * 1000 / std::min(x, y) - 1000;
}

constexpr float lowestNote = 27.5f;         // A0, the table's first entry
constexpr float periodicCorrelation = 0.5f; // below it, nothing repeats
constexpr float correlationMargin = 0.05f;

} // namespace

BasicTuner::BasicTuner()
{
    lowPass.init();
    mainsNotch.setSampleRate(sampleRate);
    // Built here so that the first reading on the audio thread allocates nothing.
    NoteTable::shared();
}

void BasicTuner::setSampleRate(float fs)
{
    sampleRate = fs;
    float b[3];
    float a[2];
    designBiquadLowpass(b, a, 1.0f, 1300.0f, 0.7f, 4.0f * fs);
    lowPass.setCoefficients(b, a);
    mainsNotch.setSampleRate(fs);
    longestPeriod = int32_t(std::ceil(fs / lowestNote));
    recent.assign(size_t(longestPeriod + correlationWindow()), 0.0f);
    recentIndex = 0;
}

void BasicTuner::setMaxBlockSize(int n)
{
    blockSize = n;
    work.assign(size_t(4 * std::max(n, 0)), 0.0f);
    dehummed.assign(size_t(std::max(n, 0)), 0.0f);
}

void BasicTuner::setGateOpenLevel(float dB)
{
    gateOpenLevel = dbToGain(dB);
}
void BasicTuner::setGateCloseLevel(float dB)
{
    gateCloseLevel = dbToGain(dB);
}

void BasicTuner::process(const float* input, int n)
{
    n = std::min(n, blockSize);
    if (n <= 0) return;
    mainsNotch.process(input, dehummed.data(), n);
    const float* in = dehummed.data();
    for (int i = 0; i < n; ++i)
    {
        const float x = std::fabs(in[i]);
        if (!gateOpen)
        {
            if (x > gateOpenLevel)
            {
                gateOpen = true;
                samplesBelowLevel = 0;
            }
            else
                ++samplesBelowLevel;
        }
        else if (x < gateCloseLevel)
        {
            gateOpen = false;
            samplesBelowLevel = 0;
        }
        std::fill_n(work.begin() + 4 * i, 4, in[i]);
    }
    lowPass.process(work.data(), work.data(), 4 * n);
    for (int i = 0; i < 4 * n; ++i)
    {
        if (i % 4 == 3)
        {
            recent[size_t(recentIndex)] = work[size_t(i)];
            recentIndex = (recentIndex + 1) % int32_t(recent.size());
        }
        countValue(work[size_t(i)]);
    }

    samplesSinceRefresh.fetch_add(uint32_t(n), std::memory_order_relaxed);
    if (!gateOpen && samplesBelowLevel > uint32_t(sampleRate * silenceTime)) clearReading();
}

void BasicTuner::countValue(float v)
{
    if (crossingCount == 8)
    {
        const int32_t e = fundamentalOf(estimatePeriod());
        if (e > 0 && acceptEstimate(e))
        {
            acceptedHistory[acceptedIndex] = e;
            acceptedIndex = (acceptedIndex + 1) % 5;
            int32_t sorted[5];
            std::copy(acceptedHistory, acceptedHistory + 5, sorted);
            std::nth_element(sorted, sorted + 2, sorted + 5);
            period.store(sorted[2], std::memory_order_relaxed);
        }
        std::fill(slots, slots + 8, 0);
        crossingCount = 0;
    }
    // Saturates instead of wrapping on an input that never crosses zero.
    int32_t& slot = slots[crossingCount];
    if (slot < std::numeric_limits<int32_t>::max()) ++slot;
    if (!previousNonNegative && v >= 0.0f) ++crossingCount;
    previousNonNegative = v >= 0.0f;
}

// Groups i consecutive intervals, for the smallest i whose group repeats one
// interval later; strong harmonics with several crossings per period still
// give the fundamental. The crossings of such a waveform recur a whole period
// later almost exactly, and its shorter sub-groups differ from their neighbours
// by far more than that. Hum and noise can also break the repeat of single
// periods while a group of two passes: their sub-groups then differ somewhere
// by no more than the group's own recurrence error, and the sub-group is the
// period. The result is 32 times the period in input samples.
int32_t BasicTuner::estimatePeriod() const
{
    for (int i = 1; i <= 7; ++i)
    {
        const int64_t first = windowSum(0, i);
        const int64_t second = windowSum(1, i);
        if (std::min(first, second) <= 0 || deviation(first, second) > windowTolerance) continue;
        int64_t recurrence = 0;
        for (int k = 0; k + i < 8; ++k)
            recurrence = std::max<int64_t>(recurrence, std::abs(slots[k] - slots[k + i]));
        for (int d = 1; d < i; ++d)
            if (i % d == 0 && closestNeighbours(d) <= recurrence) return meanWindow(d);
        return meanWindow(i);
    }
    return 0;
}

// A bright attack can cross zero so often within one period that the groups of intervals only span a
// harmonic, or recur by chance. The filtered input's correlation at the estimate and its whole multiples
// (up to the longest period shown) decides: nothing periodic drops the estimate; otherwise the shortest
// multiple that correlates about as well as the best one is the period.
int32_t BasicTuner::fundamentalOf(int32_t e) const
{
    if (e <= 0 || recent.empty()) return e;
    const double lag = e / 32.0;
    if (lag > longestPeriod) return e;
    const int multiples = std::clamp(int(longestPeriod / lag), 1, maxMultiple);
    float r[maxMultiple];
    float best = 0.0f;
    for (int k = 1; k <= multiples; ++k)
    {
        r[k - 1] = correlation(int(std::lround(k * lag)));
        best = std::max(best, r[k - 1]);
    }
    if (best < periodicCorrelation) return 0;
    int k = 1;
    while (r[k - 1] < best - correlationMargin)
        ++k;
    return int32_t(std::min<int64_t>(int64_t(e) * k, std::numeric_limits<int32_t>::max()));
}

// Normalised correlation of the latest window of the ring with the window `lag` samples earlier.
float BasicTuner::correlation(int lag) const
{
    const int size = int(recent.size());
    double xy = 0.0, xx = 0.0, yy = 0.0;
    for (int i = 0; i < correlationWindow(); ++i)
    {
        const float x = recent[size_t((recentIndex - 1 - i + 2 * size) % size)];
        const float y = recent[size_t((recentIndex - 1 - i - lag + 2 * size) % size)];
        xy += double(x) * y;
        xx += double(x) * x;
        yy += double(y) * y;
    }
    return xx > 0.0 && yy > 0.0 ? float(xy / std::sqrt(xx * yy)) : 0.0f;
}

int64_t BasicTuner::windowSum(int start, int length) const
{
    int64_t sum = 0;
    for (int k = start; k < start + length; ++k)
        sum += slots[k];
    return sum;
}

// Eight times the mean length of the windows of `length` slots.
int32_t BasicTuner::meanWindow(int length) const
{
    int64_t total = 0;
    for (int start = 0; start <= 8 - length; ++start)
        total += windowSum(start, length);
    const int64_t e = 8 * total / (9 - length);
    return int32_t(std::min<int64_t>(e, std::numeric_limits<int32_t>::max()));
}

// The smallest difference between a window of `length` slots and the next one.
int64_t BasicTuner::closestNeighbours(int length) const
{
    int64_t closest = std::numeric_limits<int64_t>::max();
    for (int start = 0; start + 2 * length <= 8; ++start)
        closest = std::min(closest, std::abs(windowSum(start, length) - windowSum(start + length, length)));
    return closest;
}

// The histories go with the period: estimates made during the silence must
// not outvote the first ones of the next note.
void BasicTuner::clearReading()
{
    period.store(0, std::memory_order_relaxed);
    std::fill(rawHistory, rawHistory + 5, 0);
    std::fill(acceptedHistory, acceptedHistory + 5, 0);
    rawIndex = 0;
    acceptedIndex = 0;
}

bool BasicTuner::acceptEstimate(int32_t e)
{
    int agree = 0;
    for (int32_t h : rawHistory)
        if (h > 0 && deviation(h, e) <= historyTolerance) ++agree;
    rawHistory[rawIndex] = e;
    rawIndex = (rawIndex + 1) % 5;
    return agree >= minimumAgreement;
}

bool BasicTuner::getNote(int* note, int* octave, float* cents)
{
    if (samplesSinceRefresh.load(std::memory_order_relaxed) > uint32_t(sampleRate / updateRate))
    {
        const int32_t p = period.load(std::memory_order_relaxed);
        frequency.store(p >= 1 ? sampleRate * 32.0f / float(p) : 0.0f, std::memory_order_relaxed);
        samplesSinceRefresh.store(0, std::memory_order_relaxed);
    }
    const float f =
        frequency.load(std::memory_order_relaxed) / referencePitch.load(std::memory_order_relaxed) * 440.0f;
    return NoteTable::shared().lookup(f, note, octave, cents);
}

} // namespace QN::ZRB::TK
