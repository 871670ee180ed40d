#include "dsp/blocks/units/LevelMeter.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::TK
{

void LevelMeter::updateDecay()
{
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
    if (!on) peak.store(0.0f, std::memory_order_relaxed);
}

float LevelMeter::decayOver(int n)
{
    if (n != blockDecaySize)
    {
        blockDecay = std::pow(decay, float(n));
        blockDecaySize = n;
    }
    return blockDecay;
}

void LevelMeter::process(const float* in, float* out, int n)
{
    const float g = gain.load(std::memory_order_relaxed);
    for (int i = 0; i < n; ++i)
        out[i] = in[i] * g;
    if (!metering) return;
    float p = peak.load(std::memory_order_relaxed) * decayOver(n);
    for (int i = 0; i < n; ++i)
        p = std::max(p, std::fabs(out[i]));
    peak.store(p, std::memory_order_relaxed);
}

void LevelMeter::processStereo(const float* const* in, float* const* out, int n)
{
    const float g = gain.load(std::memory_order_relaxed);
    for (int i = 0; i < n; ++i)
    {
        out[0][i] = in[0][i] * g;
        out[1][i] = in[1][i] * g;
    }
    if (!metering) return;
    float p = peak.load(std::memory_order_relaxed) * decayOver(n);
    for (int i = 0; i < n; ++i)
        p = std::max(p, 0.5f * (std::fabs(out[0][i]) + std::fabs(out[1][i])));
    peak.store(p, std::memory_order_relaxed);
}

} // namespace QN::ZRB::TK
