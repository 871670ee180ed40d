/*
 * Manages the aligned storage; allocating again frees the old block first, so earlier data
 * pointers become invalid even for an equal size.
 */
#include "dsp/blocks/convolution/AlignedBuffer.h"

#include <cstring>
#include <new>

namespace QN::ZRB::TK
{

void AlignedBuffer::allocate(int size)
{
    free();
    if (size <= 0) return;
    samples = static_cast<float*>(
        ::operator new[](sizeof(float) * static_cast<std::size_t>(size), std::align_val_t{alignment}));
    count = size;
    clear();
}

void AlignedBuffer::free()
{
    // Aligned new[] must be paired with delete[] of the same alignment.
    if (samples != nullptr) ::operator delete[](samples, std::align_val_t{alignment});
    samples = nullptr;
    count = 0;
}

void AlignedBuffer::clear()
{
    if (count > 0) std::memset(samples, 0, sizeof(float) * static_cast<std::size_t>(count));
}

} // namespace QN::ZRB::TK
