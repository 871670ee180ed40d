#pragma once

#include "dsp/blocks/filters/MonotoneCurve.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace QN::ZRB::FX::VN3
{

// What is known of one power stage's tubes: the output sample at five drives
// (lo, lo/2, 0, hi/2, hi) and the two supply currents at rest, all at the
// middle node-voltage breakpoints, plus the table's axes.
struct PowerTubeCharacteristic
{
    float driveLo, driveHi;
    std::array<float, 5> output;  // at lo, lo/2, 0, hi/2, hi
    float restCurrent1, restCurrent2;
    std::array<float, 3> axis1, axis2;
    // Where more of the output is known: the output through these points (flat ends) in place of the five.
    std::span<const CurveAnchor> outputShape{};
    // Where the headroom is known to follow the node voltages by powers of their own: headroom =
    // node1^p1 node2^p2 (each over its middle breakpoint), in place of the square root of their product.
    std::optional<std::array<double, 2>> headroomPowers{};
    // How far each current rises over its rest value at the full output swing, in rest values.
    std::array<double, 2> currentRise{1.0, 1.0};
};

// The 27 curves of a solved power-stage table (outputs 0..2 on the nine
// breakpoint pairs, curve c = 3 j + k for (axis1[k], axis2[j])), each of
// `points` values over the drive range.
struct PowerTubeCurves
{
    int points = 0;
    std::array<std::array<std::vector<float>, 9>, 3> curves;

    const float* curve(int output, int c) const { return curves[std::size_t(output)][std::size_t(c)].data(); }
};

// Fills the curves from a fitted law: the output is a monotone curve through
// the five known points (or the output shape) whose headroom grows with the node voltages (the
// small-signal gain stays), and the currents follow a three-halves power of
// the node voltages and rise with the square of the output swing, as a
// push-pull pair draws more from its supply when driven hard. At the middle
// breakpoints the curves pass exactly through the known values.
PowerTubeCurves fitPowerTubeCurves(const PowerTubeCharacteristic& tube, int points);

// What is measured of a power stage over its whole drive range: the output on the three curves of the
// grid's diagonal (curves 0, 4 and 8) and both supply currents on the middle curve, each as points
// (drive, value) sorted by drive and spanning the range.
struct MeasuredPowerTube
{
    float driveLo, driveHi;
    std::array<float, 3> axis1, axis2;
    std::array<std::span<const CurveAnchor>, 3> diagonalOutput;
    std::span<const CurveAnchor> middleCurrent1, middleCurrent2;
};

// Fills the curves through the measured points (shape-preserving cubics): the diagonal curves pass
// their points; a curve off the diagonal is read between the two diagonal curves whose headroom
// (the geometric mean of the node voltages over the middle ones) brackets its own, linearly in the
// headroom; the currents keep the middle curve's shape and scale with the three-halves power of
// their node voltage.
PowerTubeCurves measuredPowerTubeCurves(const MeasuredPowerTube& tube, int points);

class SolvedNonlinearityTable;

// Builds a solved table from the curves, over the drive range [lo, hi] on the two node axes.
void buildSolvedTable(SolvedNonlinearityTable& table, const PowerTubeCurves& curves, const std::array<float, 3>& axis1,
                      const std::array<float, 3>& axis2, float lo, float hi);

} // namespace QN::ZRB::FX::VN3
