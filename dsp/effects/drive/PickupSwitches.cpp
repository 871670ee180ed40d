/*
 * Counts the pickups that are on, then compares only their phase switches with each other, so a
 * pickup that is off never affects the number.
 */
#include "dsp/effects/drive/PickupSwitches.h"

int32_t PickupSwitches::combination() const
{
    const bool n = on[neck], m = on[middle], b = on[bridge];
    const bool pn = on[neckPhase], pm = on[middlePhase], pb = on[bridgePhase];
    switch (int(n) + int(m) + int(b))
    {
    case 0:
        return 0;
    case 1:
        return n ? 1 : m ? 2 : 3;
    case 2:
    {
        const int32_t pair = !b ? 0 : !m ? 1 : 2; // neck and middle, neck and bridge, middle and bridge
        const bool inPhase = !b ? pn == pm : !m ? pn == pb : pm == pb;
        return (inPhase ? 4 : 7) + pair;
    }
    default:
        if (pn == pm && pm == pb) return 10;
        // Of three two-way switches two must agree, so 13 means neck and middle do.
        return pm == pb ? 11 : pn == pb ? 12 : 13;
    }
}
