#pragma once

#include <cstdint>

// The three pickup switches of a three-pickup guitar and a phase switch for each, and the pickup
// combination they select: 0 none, 1-3 one pickup (neck, middle, bridge), 4-6 two pickups in phase
// (neck and middle, neck and bridge, middle and bridge), 7-9 the same pairs out of phase, 10 all
// three in phase, 11-13 all three with the neck, middle or bridge pickup's phase differing.
struct PickupSwitches
{
    enum Switch : int32_t
    {
        neck,
        middle,
        bridge,
        neckPhase,
        middlePhase,
        bridgePhase,
        count,
    };

    bool on[count] = {false, false, false, true, true, true};

    int32_t combination() const;
};
