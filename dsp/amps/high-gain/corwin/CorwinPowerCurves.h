#pragma once

#include "dsp/amps/framework/PowerTubeCurves.h"

#include <array>

namespace QN::ZRB::FX::VN3::CorwinPowerCurves
{

// The push-pull stage's solved table: 1001 drive points over [-3, 3] on the node-voltage grid
// V1 in (300, 392, 400), V2 in (300, 385, 400).
inline constexpr int points = 1001;
inline constexpr float driveLo = -3.0f, driveHi = 3.0f;
inline constexpr std::array<float, 3> axis1{300.0f, 392.0f, 400.0f}, axis2{300.0f, 385.0f, 400.0f};

// The three outputs (output sample, current 1, current 2) at one grid point, at the drives -3, -2, -1,
// -0.5 and 0: the output is odd in the drive and the currents even.
struct GridPoint
{
    float v1, v2;
    std::array<std::array<float, 5>, 3> values;
};

// The measured grid points: the corners, and the rest point (392, 385).
extern const std::array<GridPoint, 5> measured;

// The 27 curves, built once: each curve through its grid point's values (a shape-preserving cubic over
// the drive, mirrored by its symmetry); a grid point that is not measured takes its values linearly in
// the node voltage between the two measured points on its line of the grid.
const PowerTubeCurves& shared();

} // namespace QN::ZRB::FX::VN3::CorwinPowerCurves
