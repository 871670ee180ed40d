#pragma once

#include "dsp/blocks/rate/Halfband.h"

#include <array>

namespace QN::ZRB::TK
{

// The 4x half-band interpolators and decimators of two independent channels, each pair run in one loop:
// the two channels' recursions then overlap instead of each block waiting on its own chain. Sample for
// sample the results of halfbandUpsample4x and halfbandDownsample4x on each channel alone.
struct TwinHalfband4x
{
    std::array<HalfbandState, 2> up{}, down{};

    TwinHalfband4x() { clear(); }

    void clear();

    // n samples of each channel in, 4n of each out; the inputs and outputs must not overlap.
    void raise(const float* first, const float* second, float* fastFirst, float* fastSecond, int n);
    // 4n samples of each channel in, n of each out.
    void lower(const float* fastFirst, const float* fastSecond, float* first, float* second, int n);

    // Channel 0 or 1 alone, the other's state kept: its samples of raise and lower.
    void raiseOne(int channel, const float* in, float* fast, int n);
    void lowerOne(int channel, const float* fast, float* out, int n);
};

} // namespace QN::ZRB::TK
