#pragma once

#include <cstdint>

namespace QN::ZRB::FX::VN3
{

// Decides, sample by sample, whether the feedback effect's loop filter follows its detector. While the
// hold input is on (1 or more) it does not; after the input goes off it waits `holdLength` samples,
// counting the sample on which it went off as the first, and follows from then on. A new timer behaves
// as if the input had just gone off. NaN is off.
struct LoopHoldTimer
{
    bool holdWasOn = false;
    uint64_t holdLength = 0;
    uint64_t releaseCount = 1; // 0: not counting

    // True when the loop filter updates on this sample.
    bool step(float hold)
    {
        const bool on = hold >= 1.0f;
        if (on && !holdWasOn)
            releaseCount = 0;
        else if (!on && holdWasOn)
            releaseCount = 1;
        holdWasOn = on;
        if (releaseCount == 0) return !on;
        if (releaseCount == holdLength)
        {
            releaseCount = 0;
            return true;
        }
        ++releaseCount;
        return false;
    }
};

} // namespace QN::ZRB::FX::VN3
