#include "dsp/effects/drive/HaldenBoosterKernel.h"

#include "dsp/blocks/convolution/VectorOps.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/Float4.h"
#include "dsp/blocks/units/QuarterTurnSine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace QN::ZRB::TK;

namespace
{
constexpr float halfPi = std::numbers::pi_v<float> / 2.0f;
constexpr float offset = std::numbers::pi_v<float> / 16.0f;
const float offsetSine = std::sin(offset);

// The sine clipper, shifted so that it passes through 0: flat at -1 and 1 beyond a quarter turn.
float clip(float s)
{
    return sineWithinQuarterTurn(std::clamp(s - offset, -halfPi, halfPi)) + offsetSine;
}

// The same on four samples, lane for lane the value of clip (the clamp as std::clamp picks, NaN kept).
Float4 clip(Float4 s)
{
    Float4 r = s - offset;
    r = r < -halfPi ? Float4{} - halfPi : r;
    r = halfPi < r ? Float4{} + halfPi : r;
    return sineWithinQuarterTurn(r) + offsetSine;
}

void clipBlock(float* x, int n)
{
    int i = 0;
    for (; i + 4 <= n; i += 4)
        storeFloat4(x + i, clip(loadFloat4(x + i)));
    for (; i < n; ++i)
        x[i] = clip(x[i]);
}
} // namespace

void HaldenBoosterKernel::release()
{
    work.init();
    markReleased();
}

void HaldenBoosterKernel::reset()
{
    halfbandStateInit(upsampler);
    halfbandStateInit(downsampler);
}

void HaldenBoosterKernel::setMaxBlockSize(int32_t frames)
{
    maxBlockSize = frames;
    allocateSampleBuffer(work, 2 * frames);
}

void HaldenBoosterKernel::setGainDb(float dB)
{
    gain = dbToGain(dB);
}

void HaldenBoosterKernel::process(const float* in, float* out, int n)
{
    copyScaled(out, in, halfPi, n);
    int count = n;
    halfbandUpsample2x(upsampler, out, work.data.get(), count);
    clipBlock(work.data.get(), count);
    halfbandDownsample2x(downsampler, work.data.get(), out, count);
    multiplyBy(out, gain, n);
}
