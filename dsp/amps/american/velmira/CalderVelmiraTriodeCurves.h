#pragma once

#include "dsp/amps/american/velmira/CalderVelmiraTriodePieces.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// A Velmira triode stage as a static curve (1001 points) from its grid voltage relative to the bias to
// its plate-voltage change, inverting; 0 V lies on a grid point, where the curve is exactly 0. Flat
// below the range, the given slope above.
struct CalderVelmiraTriodeCurve
{
    static constexpr int points = 1001;
    float low, high;
    std::array<float, points> values;
    float slopeAbove;
};

// The four preamp stages (0 to 3) and the phase inverter (4).
const CalderVelmiraTriodeCurve& calderVelmiraTriode(int stage);
// The same curves as their cubic pieces, for the reads at 4x.
const CalderVelmiraTriodePieces& calderVelmiraTriodePieces(int stage);

} // namespace QN::ZRB::FX::VN3
