#pragma once

#include "dsp/blocks/convolution/AlignedBuffer.h"

namespace QN::ZRB::TK
{

/** A ring of output samples into which partial results are added at absolute positions and from which
    finished samples are read (and zeroed). */
class OutputRing
{
public:
    OutputRing() = default;
    explicit OutputRing(int size) { resize(size); }

    /** Allocates `size` zeros; both positions 0. */
    void resize(int size);
    /** Zeroes all samples; both positions 0. */
    void clear();

    /** Adds `count` values starting at `position` (wrapping). */
    void addAt(int position, const float* values, int count);
    /** addAt the write position, which then advances by `advanceBy`. */
    void add(const float* values, int count, int advanceBy);
    /** Copies `count` samples from `position` (wrapping) into dst and zeroes them. */
    void readAt(int position, float* dst, int count);
    /** readAt the read position, which then advances by `count`. */
    void read(float* dst, int count);
    /** (position + count) mod size. */
    int advance(int position, int count) const { return (position + count) % size; }

    int getSize() const { return size; }

private:
    int size = 0;
    int writePosition = 0;
    int readPosition = 0;
    AlignedBuffer data;
};

} // namespace QN::ZRB::TK
