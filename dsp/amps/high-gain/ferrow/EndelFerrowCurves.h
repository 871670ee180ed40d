#pragma once

#include "dsp/amps/framework/StoredCurve.h"

#include <span>

namespace QN::ZRB::FX::VN3::EndelFerrowCurves
{

// The two stage curves: A a falling soft clipper, B falling with a slight fold-back at both ends.
extern const StoredCurve curveA, curveB;

// The power stage's output on its middle curve (392 V, 385 V), odd through 0; its stand-in curve too.
std::span<const CurveAnchor> powerMiddleCurve();

} // namespace QN::ZRB::FX::VN3::EndelFerrowCurves
