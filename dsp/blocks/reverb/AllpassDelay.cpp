/*
 * Runs an all-pass recursion over a ring of past input and output pairs. Both indices advance
 * together, so the delay stays fixed until the ring is resized.
 */
#include "dsp/blocks/reverb/AllpassDelay.h"

#include <cstddef>

namespace QN::ZRB::TK
{

void AllpassDelay::size(float fs, float seconds)
{
    slots.resize(std::size_t(int(fs * seconds + 0.5f) + 1));
    restartIndices();
}

void AllpassDelay::free()
{
    slots = {};
    restartIndices();
}

void AllpassDelay::clear()
{
    for (Slot& slot : slots)
        slot = {};
    restartIndices();
}

// The write slot trails the read slot by one, so a single slot (no delay) reads what it just wrote.
void AllpassDelay::restartIndices()
{
    writeIndex = 0;
    readIndex = slots.size() > 1 ? 1 : 0;
}

void AllpassDelay::process(float* x, int n, float g)
{
    const uint32_t count = uint32_t(slots.size());
    // Without slots there is nothing to index, and x is left as it came.
    if (count == 0) return;
    Slot* ring = slots.data();
    uint32_t read = readIndex, write = writeIndex;
    for (int i = 0; i < n; ++i)
    {
        const float in = x[i];
        ring[write].input = in;
        const Slot delayed = ring[read];
        // With two slots (D = 1), all zero at first, and g = 0.5, the input 1, 0, 0 gives -0.5,
        // 0.75, 0.375.
        const float y = delayed.input - g * in + g * delayed.output;
        ring[write].output = y;
        x[i] = y;
        read = read + 1 == count ? 0 : read + 1;
        write = write + 1 == count ? 0 : write + 1;
    }
    readIndex = read;
    writeIndex = write;
}

} // namespace QN::ZRB::TK
