#pragma once

#include <cstdint>

namespace QN::ZRB::TK
{

// A non-owning view of a shared impulse response. Every view starts at the unit impulse.
struct IRView
{
    const float* samples = &unitSample;
    int32_t length = 1;

    void setUnitImpulse()
    {
        samples = &unitSample;
        length = 1;
    }

    static constexpr float unitSample = 1.0f;
};

} // namespace QN::ZRB::TK
