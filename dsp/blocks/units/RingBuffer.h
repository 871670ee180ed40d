#pragma once

#include <cstdint>
#include <vector>

namespace QN::ZRB::TK
{

// Single-owner float FIFO between producers and consumers of different block sizes; no locking.
// Callers keep writes within freeSpace() and reads and skips within size(); a count of 0 or less does
// nothing (also on a buffer without storage).
class RingBuffer
{
public:
    void allocate(int n);
    // Empties the buffer; the samples and the capacity stay.
    void reset() { writeIndex = readIndex = fill = 0; }
    void clearStorage();
    void write(const float* src, int n);
    void read(float* dst, int n);
    void skip(int n);
    int size() const { return fill; }
    int freeSpace() const { return capacity - fill; }

private:
    std::vector<float> storage;
    int32_t writeIndex = 0;
    int32_t readIndex = 0;
    int32_t fill = 0;
    int32_t capacity = 0;
};

} // namespace QN::ZRB::TK
