#include "dsp/effects/drive/HaldenBoosterKernel.h"

#include "dsp/blocks/filters/Decibels.h"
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
    for (int i = 0; i < n; ++i)
        out[i] = in[i] * halfPi;
    int count = n;
    halfbandUpsample2x(upsampler, out, work.data.get(), count);
    for (int i = 0; i < count; ++i)
        work.data[size_t(i)] = clip(work.data[size_t(i)]);
    halfbandDownsample2x(downsampler, work.data.get(), out, count);
    for (int i = 0; i < n; ++i)
        out[i] *= gain;
}
