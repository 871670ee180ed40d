/*
 * Filters one channel while gliding between coefficient sets. setTarget leaves a set in atomics
 * and raises a flag; process picks it up between crossfades, and reset takes it at once.
 */
#include "daw/studio/RampedBiquad.h"

// The pending set starts as the pass-through set, so a reset before any setTarget leaves the
// signal unchanged.
RampedBiquad::RampedBiquad()
{
    for (size_t i = 0; i < pending.size(); ++i)
        pending[i].store(current[i], std::memory_order_relaxed);
}

void RampedBiquad::setTarget(const Coefficients& coefficients)
{
    for (size_t i = 0; i < pending.size(); ++i)
        pending[i].store(coefficients[i], std::memory_order_relaxed);
    hasPending.store(true, std::memory_order_release);
}

RampedBiquad::Coefficients RampedBiquad::takePending() const
{
    Coefficients taken{};
    for (size_t i = 0; i < pending.size(); ++i)
        taken[i] = pending[i].load(std::memory_order_relaxed);
    return taken;
}

void RampedBiquad::reset(float x)
{
    hasPending.store(false, std::memory_order_relaxed);
    current = target = takePending();
    // For a constant input the output settles at x times (b0 + b1 + b2) / (1 + a1 + a2), so
    // starting there avoids a transient.
    const float poles = 1.0f + current[3] + current[4];
    const float dc = poles != 0.0f ? (current[0] + current[1] + current[2]) / poles : 0.0f;
    x1 = x2 = x;
    y1 = y2 = dc * x;
    v = w = 0.0f;
}

void RampedBiquad::process(const float* in, float* out, int n)
{
    for (int i = 0; i < n; ++i)
    {
        // w is the step per sample and 0 when no crossfade runs; v is the progress, reaching
        // 511/512 on the last blended sample.
        if (w == 0.0f && hasPending.exchange(false, std::memory_order_acquire))
        {
            target = takePending();
            w = 1.0f / float(rampLength);
        }
        Coefficients c{};
        for (size_t k = 0; k < c.size(); ++k)
            c[k] = (1.0f - v) * current[k] + v * target[k];
        const float x = in[i];
        const float y = c[0] * x + c[1] * x1 + c[2] * x2 - c[3] * y1 - c[4] * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        out[i] = y;
        if (w != 0.0f && v + w >= 1.0f)
        {
            current = target;
            v = w = 0.0f;
        }
        else
            v += w;
    }
}
