#pragma once

#include <cstdint>
#include <memory>

namespace QN::ZRB::TK
{

// An owned float array with its sample count, the scratch buffer of the kernels.
struct SampleBuffer
{
    std::unique_ptr<float[]> data;
    uint32_t count = 0;

    // The empty state: no array, count 0.
    void init()
    {
        data.reset();
        count = 0;
    }
};

// Frees the old array and allocates n floats (contents undefined); called from block-size operations.
inline void allocateSampleBuffer(SampleBuffer& buffer, int n)
{
    buffer.data.reset(new float[size_t(n)]);
    buffer.count = uint32_t(n);
}

} // namespace QN::ZRB::TK
