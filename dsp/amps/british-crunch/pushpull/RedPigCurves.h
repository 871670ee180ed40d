#pragma once

#include "dsp/amps/framework/StoredCurve.h"

namespace QN::ZRB::FX::VN3::RedPigCurves
{

// The three triode curves of the two-channel head, each inverting through 0.
extern const StoredCurve brightCurve;
extern const StoredCurve normalCurve;
extern const StoredCurve thirdCurve;

} // namespace QN::ZRB::FX::VN3::RedPigCurves
