#include "dsp/blocks/units/CrossfadeDelayLine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace QN::ZRB::TK
{

void CrossfadeDelayLine::setBlockSize(int n)
{
    blockSize = n;
    scratchA.assign(size_t(std::max(n, 0)), 0.0f);
    scratchB.assign(size_t(std::max(n, 0)), 0.0f);
    rebuild();
}

void CrossfadeDelayLine::setSampleRate(float fs)
{
    if (fs == sampleRate) return;
    sampleRate = fs;
    if (maxPending)
    {
        maxPending = false;
        setMaxDelayMs(maxDelayMs);
    }
    else
        rebuild();
}

void CrossfadeDelayLine::setMaxDelayMs(float ms)
{
    maxDelayMs = ms;
    if (sampleRate == 0.0f)
    {
        maxPending = true;
        return;
    }
    setMaxDelaySamples(int(sampleRate * ms / 1000.0f));
}

void CrossfadeDelayLine::setMaxDelaySamples(int m)
{
    if (m <= maxDelay) return;
    maxDelay = m;
    rebuild();
}

// 2^(floor(log2(maximum + block)) + 1) samples; the owner resets the line afterwards.
void CrossfadeDelayLine::rebuild()
{
    if (maxDelay == -1 || blockSize == 0) return;
    const int exponent = int(std::log(float(maxDelay + blockSize)) / 0.6931472f) + 1;
    ring.assign(size_t(std::ldexp(1.0, exponent)), 0.0f);
    mask = int32_t(ring.size()) - 1;
    readIndex &= mask;
    writeIndex &= mask;
    targetReadIndex &= mask;
}

void CrossfadeDelayLine::reset()
{
    if (ring.empty()) return;
    std::fill(ring.begin(), ring.end(), 0.0f);
    readIndex = (int32_t(ring.size()) - delay) & mask;
    writeIndex = 0;
    crossfading = false;
    pending = false;
}

void CrossfadeDelayLine::setDelaySamples(int d)
{
    if (d == delay) return;
    delay = d;
    if (crossfading)
    {
        pendingDelay = d;
        pending = true;
        return;
    }
    startCrossfade(d, 0);
}

// The target lies d samples behind the sample the next read stands for: `unread` samples of the block
// already written are still to be read.
void CrossfadeDelayLine::startCrossfade(int d, int unread)
{
    targetReadIndex = (writeIndex - unread + int32_t(ring.size()) - d) & mask;
    fadeLength = std::abs(readIndex - targetReadIndex);
    fadePosition = 0;
    crossfading = true;
}

void CrossfadeDelayLine::process(const float* in, float* out, int n)
{
    if (ring.empty())
    {
        std::fill(out, out + n, 0.0f);
        return;
    }
    for (int done = 0; done < n;)
    {
        const int run = std::min(n - done, int(ring.size()) - writeIndex);
        std::copy(in + done, in + done + run, ring.begin() + writeIndex);
        writeIndex = (writeIndex + run) & mask;
        done += run;
    }
    for (int done = 0; done < n;)
    {
        if (!crossfading)
        {
            readPlain(out + done, n - done);
            return;
        }
        done += readCrossfade(out + done, n - done);
    }
}

// n samples from the ring at index (wrapping, at most two copies); the index moves on.
void CrossfadeDelayLine::readRun(int32_t& index, float* out, int n)
{
    for (int done = 0; done < n;)
    {
        const int run = std::min(n - done, int(ring.size()) - index);
        std::copy(ring.begin() + index, ring.begin() + index + run, out + done);
        index = (index + run) & mask;
        done += run;
    }
}

void CrossfadeDelayLine::readPlain(float* out, int n)
{
    readRun(readIndex, out, n);
}

// Up to n samples of the running crossfade; at its end the target becomes the read index and a pending
// delay starts the next crossfade from where the reading stands. Returns how many samples were written.
int CrossfadeDelayLine::readCrossfade(float* out, int n)
{
    const int m = std::min(fadeLength - fadePosition, n);
    readRun(readIndex, scratchA.data(), m);
    readRun(targetReadIndex, scratchB.data(), m);
    const float inverse = fadeLength > 0 ? 1.0f / float(fadeLength) : 0.0f;
    for (int k = 0; k < m; ++k)
    {
        const float c = float(fadePosition++) * inverse;
        out[k] = (1.0f - c) * scratchA[size_t(k)] + c * scratchB[size_t(k)];
    }
    if (fadePosition == fadeLength)
    {
        readIndex = targetReadIndex;
        if (pending)
        {
            pending = false;
            startCrossfade(pendingDelay, n - m);
        }
        else
            crossfading = false;
    }
    return m;
}

} // namespace QN::ZRB::TK
