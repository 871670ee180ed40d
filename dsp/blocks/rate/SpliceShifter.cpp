#include "dsp/blocks/rate/SpliceShifter.h"

#include "dsp/blocks/rate/CatmullRom.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace QN::ZRB::TK
{

namespace
{
constexpr float maximumShift = 24.0f;    // semitones
constexpr float lowestFrequency = 70.0f; // Hz
} // namespace

const std::vector<float>& SpliceShifter::fadeTable()
{
    static const std::vector<float> table = []
    {
        std::vector<float> t(size_t(fadeTableSize) + 1);
        for (size_t i = 0; i < t.size(); ++i)
            t[i] = float(0.5 + 0.5 * std::cos(std::numbers::pi * double(i) / fadeTableSize));
        return t;
    }();
    return table;
}

void SpliceShifter::setSampleRate(float fs)
{
    sampleRate = fs;
    if (fs != 0.0f && blockSize != 0) configure();
}

void SpliceShifter::setBlockSize(int n)
{
    blockSize = n;
    if (n != 0 && sampleRate != 0.0f) configure();
}

// Room for the history of the largest shift at the lowest pitch, plus one block.
void SpliceShifter::configure()
{
    const float history = std::exp2(maximumShift / 12.0f) * sampleRate / lowestFrequency + float(blockSize);
    const auto length = size_t(std::exp2(std::ceil(std::log(history) / 0.6931472f)));
    ring.assign(length, 0.0f);
    mask = int32_t(length) - 1;
    reset();
}

void SpliceShifter::reset()
{
    std::fill(ring.begin(), ring.end(), 0.0f);
    writeIndex = 0;
    ratio = 1.0;
    period = defaultPeriod;
    latch(1.0, defaultPeriod);
    position = 0.0;
    spliceState = reading;
    fadeCount = 0;
}

void SpliceShifter::setShift(float semitones)
{
    ratio = std::exp2(double(semitones) / 12.0);
}

void SpliceShifter::latch(double speed, double length)
{
    step = speed;
    spliceLength = length;
    inverseSpliceLength = 1.0 / length;
}

// Four ring samples around x through the Catmull-Rom cubic. From two samples before the newest on, the
// cubic through the newest four samples (which meets each of them), so that nothing after the newest
// sample is read and a read at a sample gives that sample.
float SpliceShifter::sampleAt(double x) const
{
    const float* r = ring.data();
    if (x >= -2.0)
    {
        const int32_t w = writeIndex - 4;
        const float p0 = r[w & mask], p1 = r[(w + 1) & mask], p2 = r[(w + 2) & mask], p3 = r[(w + 3) & mask];
        const auto u = float(x + 2.0); // 0 at the sample before the newest, 1 at the newest
        return p2 + u * (p3 - p2) +
               u * (u - 1.0f) *
                   ((p3 - 2.0f * p2 + p1) / 2.0f + (u + 1.0f) * (p3 - 3.0f * p2 + 3.0f * p1 - p0) / 6.0f);
    }
    const auto i = int32_t(x);
    const int32_t w = writeIndex + i - 2;
    return catmullRom(r[w & mask], r[(w + 1) & mask], r[(w + 2) & mask], r[(w + 3) & mask],
                      float(x - double(i) + 1.0));
}

// Reading no faster than real time, the head jumps forward by whole periods once it lags the block start
// by one; reading faster, it jumps back by a period before it would pass the threshold.
bool SpliceShifter::startsSplice(int remaining)
{
    if (ratio <= 1.0)
    {
        periodsAhead = int32_t(std::floor((blockStart - position) / period));
        if (periodsAhead < 1) return false;
        latch(ratio, period);
        fadeStart = position;
        fadeCount = std::max(int32_t(1), int32_t(std::floor(period / ratio)));
        spliceState = forwardSplice;
        return true;
    }
    const double threshold = blockStart - (1.0 - 1.0 / ratio) * period;
    if (position + ratio * double(remaining) < threshold)
    {
        latch(ratio, period);
        return false;
    }
    fadeStart = position;
    if (position < threshold) latch(ratio, period);
    fadeCount = std::max(int32_t(1), int32_t(std::floor(spliceLength / step)));
    spliceState = backwardSplice;
    return true;
}

// Up to `count` crossfaded samples of the running splice; returns how many were written.
int SpliceShifter::splice(float* out, int count)
{
    const std::vector<float>& fade = fadeTable();
    const double jump = spliceState == forwardSplice ? double(periodsAhead) * spliceLength : -spliceLength;
    const int m = std::min(int(fadeCount), count);
    for (int k = 0; k < m; ++k)
    {
        const double u = (position - fadeStart) * inverseSpliceLength * fadeTableSize;
        const float w = fade[size_t(std::clamp(int32_t(u), 0, int32_t(fadeTableSize)))];
        out[k] = w * sampleAt(position) + (1.0f - w) * sampleAt(position + jump);
        position += step;
    }
    fadeCount -= m;
    if (fadeCount == 0)
    {
        position += jump;
        spliceState = reading;
    }
    return m;
}

void SpliceShifter::process(const float* in, float* out, int n)
{
    if (ring.empty()) return;
    blockStart = -double(n);
    for (int i = 0; i < n; ++i)
        ring[size_t((writeIndex + i) & mask)] = in[i];
    writeIndex = (writeIndex + n) & mask;
    position += blockStart;
    fadeStart += blockStart;
    int done = 0;
    while (done < n)
    {
        if (spliceState != reading)
        {
            done += splice(out + done, n - done);
            continue;
        }
        while (done < n && !startsSplice(n - done))
        {
            out[done++] = sampleAt(position);
            position += ratio;
        }
    }
}

} // namespace QN::ZRB::TK
