/*
 * Sizes and clears the line, leaving the two indices exactly one length apart for the code that
 * reads and writes it.
 */
#include "dsp/blocks/units/MaskedDelayLine.h"

#include <algorithm>

namespace QN::ZRB::TK
{

void MaskedDelayLine::setLength(int32_t samples)
{
    if (capacity < samples)
    {
        int32_t grown = 1;
        while (grown <= samples)
            grown *= 2;
        allocateSampleBuffer(buffer, grown);
        capacity = grown;
    }
    length = samples;
    clear();
}

void MaskedDelayLine::clear()
{
    if (!buffer.data) return;
    std::fill(buffer.data.get(), buffer.data.get() + length, 0.0f);
    // With length and capacity both 16 this wraps to 0, the same slot as the read index.
    writeIndex = uint32_t(length) & mask();
    readIndex = 0;
}

void MaskedDelayLine::release()
{
    buffer.init();
    length = capacity = 0;
    writeIndex = readIndex = 0;
}

} // namespace QN::ZRB::TK
