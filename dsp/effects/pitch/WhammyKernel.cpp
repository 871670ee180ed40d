#include "dsp/effects/pitch/WhammyKernel.h"

#include <algorithm>

namespace
{
constexpr float bendIntervals[] = {12.0f, 24.0f, -2.0f, -12.0f, -24.0f};

struct Interval
{
    float from, to;
};
constexpr Interval harmonyIntervals[] = {{0, 0.25f}, {0, -0.5f}, {2, 4},   {3, 4},   {4, 5},   {5, 7},
                                         {7, 9},     {7, 11},    {-5, -3}, {-7, -5}, {-12, 12}};
} // namespace

void WhammyKernel::setEngine(PitchEngine* shared)
{
    engine = shared;
    engine->setTrackerLowestFrequency(70.0f);
    engine->setMorphShift(0.0f);
}

void WhammyKernel::release()
{
    dryCopy.init();
    markReleased();
}

void WhammyKernel::setMaxBlockSize(int32_t frames)
{
    PitchEngineKernel::setMaxBlockSize(frames);
    QN::ZRB::TK::allocateSampleBuffer(dryCopy, frames);
}

void WhammyKernel::setPedal(float x)
{
    pedal = x;
    updateShift();
}

void WhammyKernel::setBend(float value)
{
    harmony = false;
    const auto i = int(value);
    if (i < 0 || i > 4) return;
    bendChoice = i;
    from = 0.0f;
    to = bendIntervals[i];
    updateShift();
}

void WhammyKernel::setHarm(float value)
{
    harmony = true;
    const auto i = int(value);
    if (i < 0 || i > 10) return;
    harmonyChoice = i;
    from = harmonyIntervals[i].from;
    to = harmonyIntervals[i].to;
    updateShift();
}

void WhammyKernel::setMode(float harmonyOn)
{
    if (harmonyOn != 0.0f)
        setHarm(float(harmonyChoice));
    else
        setBend(float(bendChoice));
}

// A fade that ends at a shift on its other side turns back at once: a shift that left 0 (or came to
// 0) while the fade ran does not leave the kernel stuck dry (or shifted by nothing).
void WhammyKernel::updateShift()
{
    shift = from + pedal * (to - from);
    if (shift == 0.0f && state == active) state = fadingOut;
    if (shift != 0.0f && state == dry) state = fadingIn;
}

// The voice's grains are transposed by the shift as well as re-spaced: a grain keeps the pitch of the
// played note only over its two periods, so re-spacing alone leaves a pure tone shifted far up or down
// with next to nothing (its window's spectrum is zero at the new pitch).
void WhammyKernel::shiftVoice()
{
    engine->setMorphOffset(shift);
    engine->setMorphShift(shift);
}

// A linear crossfade over the block from the engine's output to `toward` (or back); a block of one frame
// takes the destination at once.
void WhammyKernel::crossfade(float* out, const float* toward, bool towardDry, int n) const
{
    const float scale = n > 1 ? 1.0f / float(n - 1) : 1.0f;
    for (int i = 0; i < n; ++i)
    {
        const float a = n > 1 ? float(i) * scale : 1.0f;
        const float dryWeight = towardDry ? a : 1.0f - a;
        out[i] = out[i] * (1.0f - dryWeight) + toward[i] * dryWeight;
    }
}

void WhammyKernel::process(const float* in, float* out, int n)
{
    float* copy = dryCopy.data.get();
    std::copy(in, in + n, copy);
    if (state == active || state == fadingIn) shiftVoice();
    PitchEngineKernel::process(in, out, n);
    if (state == fadingOut)
    {
        crossfade(out, copy, true, n);
        state = dry;
        updateShift();
    }
    else if (state == dry)
        std::copy(copy, copy + n, out);
    else if (state == fadingIn)
    {
        crossfade(out, copy, false, n);
        state = active;
        updateShift();
    }
    if (harmony)
        for (int i = 0; i < n; ++i)
            out[i] += copy[i];
}
