#pragma once

#include "dsp/amps/framework/PowerTubeCurves.h"
#include "dsp/amps/framework/StoredCurve.h"

#include <array>

namespace QN::ZRB::FX::VN3::SalernoSLO100Curves
{

// The five inverting preamp stages: C1, C2 on the main path, V1, V2 on the overdrive path, C3 after the
// paths join. Each holds its first value below its range and continues above by its slope.
extern const StoredCurve c1, c2, v1, v2, c3;

// The push-pull stage: its drive range, the node-voltage breakpoints of its supply and the fitted curves.
constexpr int powerPoints = 801;
constexpr float driveLo = -8.0f, driveHi = 8.0f;
constexpr std::array<float, 3> powerAxis1{400.0f, 497.0f, 550.0f}, powerAxis2{398.0f, 495.0f, 548.0f};
const PowerTubeCurves& power();

} // namespace QN::ZRB::FX::VN3::SalernoSLO100Curves
