#include "dsp/amps/british-chime/SmoothedGain.h"

#include "dsp/blocks/filters/FilterDesigners.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr float smoothingHz = 100.0f;
constexpr float closeEnough = 0.001f;
constexpr float rampSeconds = 0.001f;
} // namespace

void SmoothedGain::prepare()
{
    TK::allocateSampleBuffer(curve, maxBlockSize);
    curve.data[0] = 0.0f;
}

void SmoothedGain::release()
{
    curve.init();
}

void SmoothedGain::setSampleRate(float fs)
{
    rampLength = int32_t(std::lround(fs * rampSeconds));
    TK::setOnePoleLowpass(smoother, smoothingHz, fs);
}

void SmoothedGain::setMaxBlockSize(int n)
{
    maxBlockSize = std::max(n, 1);
    TK::allocateSampleBuffer(curve, maxBlockSize);
    std::fill_n(curve.data.get(), maxBlockSize, 0.0f);
}

void SmoothedGain::setTarget(float x)
{
    target = x;
    phase = Phase::glide;
}

void SmoothedGain::resetTo(float v)
{
    phase = Phase::glide;
    smoother.settle(v);
}

void SmoothedGain::renderBlock(int n)
{
    if (n > maxBlockSize)
    {
        blockSize = maxBlockSize;
        std::fill_n(curve.data.get(), maxBlockSize, 0.0f);
        return;
    }
    if (phase == Phase::glideDone) phase = Phase::ramp;
    if (phase == Phase::rampDone) phase = Phase::hold;
    blockSize = std::max(n, 1);
    if (n < 1) return;
    float* c = curve.data.get();
    if (phase == Phase::ramp)
    {
        for (int i = 0; i < n; ++i)
            c[i] = rampSample();
        endRampSample(c[n - 1]);
    }
    else if (phase == Phase::glide)
    {
        for (int i = 0; i < n; ++i)
            c[i] = glideSample();
        endGlideWhenClose();
    }
}

void SmoothedGain::applyBlock(const float* in, float* out, int n) const
{
    if (n != blockSize)
        std::fill_n(out, std::max(n, 0), 0.0f);
    else if (phase == Phase::hold)
        for (int i = 0; i < n; ++i)
            out[i] = in[i] * target;
    else
        for (int i = 0; i < n; ++i)
            out[i] = in[i] * curve.data[i];
}

void SmoothedGain::step()
{
    switch (phase)
    {
    case Phase::rampDone:
        phase = Phase::hold;
        blockSize = 1;
        return;
    case Phase::glideDone:
        phase = Phase::ramp;
        [[fallthrough]];
    case Phase::ramp:
        curve.data[0] = rampSample();
        endRampSample(curve.data[0]);
        return;
    case Phase::glide:
        curve.data[0] = glideSample();
        endGlideWhenClose();
        return;
    case Phase::hold:
        return;
    }
}

// One smoother output with the target as its input; the ramp would start from it.
float SmoothedGain::glideSample()
{
    current = smoother.tick(target);
    return current;
}

void SmoothedGain::endGlideWhenClose()
{
    if (std::fabs(current - target) > closeEnough) return;
    phase = Phase::glideDone;
    rampCount = 0;
}

// The next point of the line from the glide's end to the target over round(1 ms) samples, the target
// once the line is drawn.
float SmoothedGain::rampSample()
{
    if (rampCount >= rampLength) return target;
    const float t = rampLength > 1 ? float(rampCount) / float(rampLength - 1) : 1.0f;
    ++rampCount;
    return current * (1.0f - t) + target * t;
}

// After the ramp's samples: marks the ramp done once drawn and settles the smoother where the gain
// stands, so that a new target glides on from there.
void SmoothedGain::endRampSample(float value)
{
    if (rampCount >= rampLength) phase = Phase::rampDone;
    smoother.settle(value);
}

} // namespace QN::ZRB::FX::VN3
