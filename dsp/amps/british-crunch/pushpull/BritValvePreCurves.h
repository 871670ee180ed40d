#pragma once

#include "dsp/amps/framework/StoredCurve.h"

namespace QN::ZRB::FX::VN3::BritValvePreCurves
{

// The triode-type curves of the four-channel preamp, inverting through 0; each reaches a shallow minimum
// before its upper end.
extern const StoredCurve firstCurve;
extern const StoredCurve secondCurve;
extern const StoredCurve postClipCurve;

} // namespace QN::ZRB::FX::VN3::BritValvePreCurves
