#pragma once

#include "dsp/amps/framework/StoredCurve.h"

namespace QN::ZRB::FX::VN3::XJOrbelCurves
{

// The preamp at a full and at a flat battery (negative throughout, a flat minimum near -0.3 and a flat
// maximum towards 0.5) and the output stage, applied to each phase (near -0.3 below -0.9, falling
// steeply to -9 between -0.9 and -0.5).
extern const StoredCurve fullBattery;
extern const StoredCurve flatBattery;
extern const StoredCurve output;

} // namespace QN::ZRB::FX::VN3::XJOrbelCurves
