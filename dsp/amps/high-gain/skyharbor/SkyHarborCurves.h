#pragma once

#include "dsp/amps/framework/StoredCurve.h"

namespace QN::ZRB::FX::VN3::SkyHarborCurves
{

// The inverting triode curves of the two heads, each falling through (0, 0).
extern const StoredCurve jca20hFirst, jca20hSecond, jca20hThird;
extern const StoredCurve jca100hFirst, jca100hSecond, jca100hThird, jca100hDriveFirst, jca100hDriveSecond;

} // namespace QN::ZRB::FX::VN3::SkyHarborCurves
