/*
 * Copies samples in and out of a circular store in at most two pieces, split where the store ends.
 */
#include "dsp/blocks/units/RingBuffer.h"

#include <algorithm>

namespace QN::ZRB::TK
{

void RingBuffer::allocate(int n)
{
    capacity = n;
    storage.assign(size_t(n), 0.0f);
    reset();
}

void RingBuffer::clearStorage()
{
    storage.clear();
    storage.shrink_to_fit();
    capacity = 0;
    reset();
}

void RingBuffer::write(const float* src, int n)
{
    // Also keeps the modulo below from dividing by a zero capacity.
    if (n <= 0) return;
    // With capacity 8, writeIndex 6 and n 5, two samples go to slots 6 and 7, three to slots 0 to
    // 2, and writeIndex becomes 3.
    const int first = std::min(n, capacity - writeIndex);
    std::copy_n(src, first, storage.data() + writeIndex);
    std::copy_n(src + first, n - first, storage.data());
    writeIndex = (writeIndex + n) % capacity;
    // Equal indices mean either full or empty; only fill tells them apart.
    fill += n;
}

void RingBuffer::read(float* dst, int n)
{
    if (n <= 0) return;
    const int first = std::min(n, capacity - readIndex);
    std::copy_n(storage.data() + readIndex, first, dst);
    std::copy_n(storage.data(), n - first, dst + first);
    skip(n);
}

void RingBuffer::skip(int n)
{
    if (n <= 0) return;
    readIndex = (readIndex + n) % capacity;
    fill -= n;
}

} // namespace QN::ZRB::TK
