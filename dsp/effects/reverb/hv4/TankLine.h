#pragma once

#include "dsp/blocks/filters/SampleBuffer.h"

#include <algorithm>
#include <cstdint>

namespace QN::ZRB::FX::HV4::Effects
{

// A reverb tank's circular line of a fixed 32768 samples, so that every position into it is a mask.
struct TankLine
{
    static constexpr int32_t length = 32768;
    static constexpr uint32_t mask = uint32_t(length - 1);

    TK::SampleBuffer buffer;

    // A new line, zeroed: a line is read as soon as it exists.
    void allocate()
    {
        TK::allocateSampleBuffer(buffer, length);
        clear();
    }
    // Zeroes every sample (nothing before the first allocation).
    void clear()
    {
        if (buffer.data) std::fill(buffer.data.get(), buffer.data.get() + length, 0.0f);
    }
    float* data() { return buffer.data.get(); }
};

} // namespace QN::ZRB::FX::HV4::Effects
