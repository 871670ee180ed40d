/*
 * Scales audio by a gain and keeps a falling peak of the result. Each block loads the gain and the
 * stored peak once, lowers that peak by the decay of the whole block, and lets the scaling loop
 * raise it to the loudest output. The block decay is cached, and updateDecay discards it whenever
 * it derives a new per-sample decay.
 */
#include "dsp/blocks/units/LevelMeter.h"

#include "dsp/blocks/filters/Float4.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::TK
{
namespace
{
Float4 absolute(Float4 v)
{
    Lanes4 bits;
    std::memcpy(&bits, &v, sizeof bits);
    // Clearing the sign bit gives the magnitude of all four lanes without a branch.
    bits &= 0x7fffffff;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// The larger of each lane; a NaN in `v` keeps the lane's peak, as std::max(peak, NaN) does.
Float4 larger(Float4 peak, Float4 v)
{
    return v > peak ? v : peak;
}

float largestLane(float p, Float4 lanes)
{
    for (int k = 0; k < 4; ++k)
        p = std::max(p, lanes[k]);
    return p;
}

// out = in * g, four samples at a time; returns the peak of |out| and p.
float scaleAndPeak(const float* in, float* out, int n, float g, float p)
{
    Float4 lanes{};
    int i = 0;
    for (; i + 4 <= n; i += 4)
    {
        const Float4 v = loadFloat4(in + i) * g;
        storeFloat4(out + i, v);
        lanes = larger(lanes, absolute(v));
    }
    p = largestLane(p, lanes);
    // Takes the samples left over from the groups of four: with n = 10 the lanes cover 0 to 7 and
    // this loop 8 and 9.
    for (; i < n; ++i)
    {
        out[i] = in[i] * g;
        p = std::max(p, std::fabs(out[i]));
    }
    return p;
}

// The same for two channels, the peak of (|L| + |R|)/2.
float scaleAndPeak(const float* const* in, float* const* out, int n, float g, float p)
{
    Float4 lanes{};
    int i = 0;
    for (; i + 4 <= n; i += 4)
    {
        const Float4 l = loadFloat4(in[0] + i) * g, r = loadFloat4(in[1] + i) * g;
        storeFloat4(out[0] + i, l);
        storeFloat4(out[1] + i, r);
        lanes = larger(lanes, 0.5f * (absolute(l) + absolute(r)));
    }
    p = largestLane(p, lanes);
    for (; i < n; ++i)
    {
        out[0][i] = in[0][i] * g;
        out[1][i] = in[1][i] * g;
        p = std::max(p, 0.5f * (std::fabs(out[0][i]) + std::fabs(out[1][i])));
    }
    return p;
}
} // namespace

void LevelMeter::updateDecay()
{
    // At 0.3 s and 48 kHz the exponent is 1/14400, so 14400 samples bring a peak down to a tenth.
    // The test for a zero rate avoids the division.
    decay = fs == 0.0f ? 0.0f : std::pow(0.1f, 1.0f / (releaseSeconds * fs));
    blockDecaySize = -1; // the next block recomputes its decay with the new value
}

void LevelMeter::setSampleRate(float sampleRate)
{
    fs = sampleRate;
    updateDecay();
}

void LevelMeter::setBlockSize(int n)
{
    blockSize = n;
    updateDecay();
}

void LevelMeter::setMetering(bool on)
{
    metering = on;
    // With metering off the process calls store no peak, so without this a reader would keep
    // seeing the last one.
    if (!on) peak.store(0.0f, std::memory_order_relaxed);
}

float LevelMeter::decayOver(int n)
{
    if (n != blockDecaySize)
    {
        // One power stands for n per-sample multiplications and is reused while the block length
        // stays the same.
        blockDecay = std::pow(decay, float(n));
        blockDecaySize = n;
    }
    return blockDecay;
}

void LevelMeter::process(const float* in, float* out, int n)
{
    const float g = gain.load(std::memory_order_relaxed);
    // Only the earlier peak decays; one found in this block is stored at full height. The gain
    // applies whether metering is on or off.
    const float held = metering ? peak.load(std::memory_order_relaxed) * decayOver(n) : 0.0f;
    const float p = scaleAndPeak(in, out, n, g, held);
    if (metering) peak.store(p, std::memory_order_relaxed);
}

void LevelMeter::processStereo(const float* const* in, float* const* out, int n)
{
    const float g = gain.load(std::memory_order_relaxed);
    const float held = metering ? peak.load(std::memory_order_relaxed) * decayOver(n) : 0.0f;
    const float p = scaleAndPeak(in, out, n, g, held);
    if (metering) peak.store(p, std::memory_order_relaxed);
}

} // namespace QN::ZRB::TK
