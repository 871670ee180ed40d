/*
 * Sums overlapping results in place and hands out finished samples. Reading zeroes what it takes,
 * so the same place can collect sums for a later pass of the ring. add and read use the ring's own
 * two positions, while addAt and readAt leave those alone for callers that keep their own.
 */
#include "dsp/blocks/convolution/OutputRing.h"

#include "dsp/blocks/convolution/VectorOps.h"

#include <algorithm>
#include <cstring>

namespace QN::ZRB::TK
{

void OutputRing::resize(int newSize)
{
    size = newSize;
    data.allocate(newSize);
    writePosition = 0;
    readPosition = 0;
}

void OutputRing::clear()
{
    data.clear();
    writePosition = 0;
    readPosition = 0;
}

void OutputRing::addAt(int position, const float* values, int count)
{
    position %= size;
    // Handles one wrap, so count must not exceed size. With size 8256, position 8200 and 128
    // values, 56 go to the end and 72 to the start.
    const int first = std::min(count, size - position);
    addTo(data.data() + position, values, first);
    addTo(data.data(), values + first, count - first);
}

void OutputRing::add(const float* values, int count, int advanceBy)
{
    addAt(writePosition, values, count);
    writePosition = advance(writePosition, advanceBy);
}

void OutputRing::readAt(int position, float* dst, int count)
{
    position %= size;
    const int first = std::min(count, size - position);
    const auto bytes = [](int n) { return sizeof(float) * static_cast<std::size_t>(n); };
    std::memcpy(dst, data.data() + position, bytes(first));
    std::memset(data.data() + position, 0, bytes(first));
    std::memcpy(dst + first, data.data(), bytes(count - first));
    std::memset(data.data(), 0, bytes(count - first));
}

void OutputRing::read(float* dst, int count)
{
    readAt(readPosition, dst, count);
    readPosition = advance(readPosition, count);
}

} // namespace QN::ZRB::TK
