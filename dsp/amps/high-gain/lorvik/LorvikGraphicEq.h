#pragma once

#include "dsp/blocks/filters/StateSpaceFilter.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// A band slider's pot position: p = 0.5 + 0.5 sgn(2v - 1) |2v - 1|^0.1, so that the centre is flat and
// the band comes in steeply just off it.
double lorvikEqPosition(double slider);

// The five-band graphic equaliser of the Lorvik heads: series LC branches (states 0..4 the capacitor
// voltages, 5..9 the branch currents), each band's pot setting how far its branch boosts or cuts and
// coupling it to the others. Writes the continuous system at the five slider values; the filter is
// discretised afterwards.
void writeLorvikGraphicEq(TK::StateSpaceFilter10d& eq, const std::array<float, 5>& sliders);

} // namespace QN::ZRB::FX::VN3
