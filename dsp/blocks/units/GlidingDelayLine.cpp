/*
 * Sets up the storage and the glide that tick then runs sample by sample; tick indexes the buffer
 * unchecked, so allocate must come first.
 */
#include "dsp/blocks/units/GlidingDelayLine.h"

#include <algorithm>

namespace QN::ZRB::TK
{

void GlidingDelayLine::allocate(int maxDelay)
{
    size = maxDelay + 1;
    allocateSampleBuffer(samples, size);
    std::fill_n(samples.data.get(), size, 0.0f);
    writeIndex = 0;
    // A shorter line keeps the delay and the glide inside it.
    const float longest = float(maxDelay);
    target = std::min(target, longest);
    current = std::min(current, longest);
    from = std::min(from, longest);
    glideTarget = std::min(glideTarget, longest);
    prepared = true;
}

void GlidingDelayLine::release()
{
    samples.init();
    size = 0;
    prepared = false;
}

void GlidingDelayLine::clear()
{
    std::fill_n(samples.data.get(), size, 0.0f);
    writeIndex = 0;
}

void GlidingDelayLine::setDelay(float d)
{
    // An unchanged target leaves a running glide alone; restarting it midway would recompute its
    // step and slow it.
    if (d == target) return;
    target = d;
    retarget();
}

void GlidingDelayLine::retarget()
{
    glideTarget = target;
    if (target != 0.0f)
    {
        from = current;
        // From 100 to 50 the step is -1, so the glide takes 50 samples.
        step = 1.0f - current / target;
    }
    else
        current = from = 0.0f;
}

} // namespace QN::ZRB::TK
