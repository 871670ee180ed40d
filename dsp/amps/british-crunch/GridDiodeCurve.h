#pragma once

namespace QN::ZRB::TK
{
struct BreakpointTable;
}

namespace QN::ZRB::FX::VN3
{

// Stores both end slopes (kept and working) and sets every point's current to that of a tube's
// grid-cathode junction at the point's unfolded voltage: the diode law with saturation current 1 nA and
// emission voltage 26 mV, no breakdown term (diode type 6). Fills a table made by allocateUniform.
void fillGridDiodeCurve(TK::BreakpointTable& table, float slopeBelow, float slopeAbove);

} // namespace QN::ZRB::FX::VN3
