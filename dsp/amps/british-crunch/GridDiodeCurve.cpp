/*
 * Fills a breakpoint table's currents from the diode law at each point's x0, and updates the
 * slopes only once all the currents are in place.
 */
#include "dsp/amps/british-crunch/GridDiodeCurve.h"

#include "dsp/blocks/filters/BreakpointTable.h"
#include "dsp/blocks/filters/DiodeCurrent.h"

namespace QN::ZRB::FX::VN3
{

void fillGridDiodeCurve(TK::BreakpointTable& table, float slopeBelow, float slopeAbove)
{
    constexpr int gridJunction = 6;
    table.setSlopes(slopeBelow, slopeAbove);
    for (int i = 0; i < table.count; ++i)
        table.entries[i].y = TK::diodeCurrent(gridJunction, table.entries[i].x0);
    table.updateSlopes();
}

} // namespace QN::ZRB::FX::VN3
