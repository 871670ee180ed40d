#pragma once

#include "dsp/blocks/filters/FilterSection.h"

#include <array>

namespace QN::ZRB::TK
{

// Eighth-order elliptic low-pass for a 2:1 rate change, as four sections of
// unity gain at 0 Hz: pass band to about 0.22 fs, first notch near 0.252 fs.
// Writes the coefficients only; the states are untouched. EllipticRateChangeFilter runs it.
void designEllipticLowpass8(std::array<BiquadSection, 4>& sections, float fs);

} // namespace QN::ZRB::TK
