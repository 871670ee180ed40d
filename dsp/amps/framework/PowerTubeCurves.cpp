/*
 * Samples output and supply-current curves on an even drive grid for nine node-voltage pairs, by
 * one of two routes. The fitted route stretches one output curve by a headroom factor for each
 * pair; the measured route blends neighbouring diagonal curves. Both divide node voltages by their
 * middle breakpoint, which must not be zero, so the middle pair has headroom 1. The table build
 * needs the same axes and drive range again, because PowerTubeCurves keeps only the point count
 * beside the samples.
 */
#include "dsp/amps/framework/PowerTubeCurves.h"

#include "dsp/amps/framework/SolvedNonlinearityTable.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
// Monotone cubic through five points with flat ends (Fritsch-Carlson tangents).
class MonotoneCurve
{
public:
    // The xs must rise strictly, since each secant divides by the gap between neighbours.
    MonotoneCurve(const std::array<float, 5>& xs, const std::array<float, 5>& ys) : x(xs), y(ys)
    {
        std::array<double, 4> secant{};
        for (size_t i = 0; i < 4; ++i)
            secant[i] = (double(y[i + 1]) - y[i]) / (double(x[i + 1]) - x[i]);
        slope[0] = slope[4] = 0.0; // saturated ends
        // The harmonic mean stays near the flatter side: secants 1 and 3 give 1.5. A flat side or
        // a change of sign gives slope 0, which prevents overshoot and also avoids dividing by a
        // zero secant.
        for (size_t i = 1; i < 4; ++i)
            slope[i] = secant[i - 1] * secant[i] <= 0.0 ? 0.0 : 2.0 / (1.0 / secant[i - 1] + 1.0 / secant[i]);
    }

    double operator()(double v) const
    {
        if (v <= x[0])
            return y[0];
        if (v >= x[4])
            return y[4];
        size_t i = 0;
        // Ends at i = 3 at the latest, because v >= x[4] has already returned.
        while (v > x[i + 1])
            ++i;
        const double h = double(x[i + 1]) - x[i];
        const double t = (v - x[i]) / h;
        const double t2 = t * t, t3 = t2 * t;
        // The slopes are per unit of v while t runs from 0 to 1 over the interval, hence the
        // factor h.
        return (2 * t3 - 3 * t2 + 1) * y[i] + (t3 - 2 * t2 + t) * h * slope[i] + (-2 * t3 + 3 * t2) * y[i + 1] +
               (t3 - t2) * h * slope[i + 1];
    }

private:
    std::array<float, 5> x, y;
    std::array<double, 5> slope{};
};
} // namespace

PowerTubeCurves fitPowerTubeCurves(const PowerTubeCharacteristic& tube, int points)
{
    const float lo = tube.driveLo, hi = tube.driveHi;
    // The five knots rise only if lo < 0 < hi.
    const MonotoneCurve fivePoints({lo, lo / 2, 0.0f, hi / 2, hi}, tube.output);
    const auto output = [&](double v)
    {
        if (tube.outputShape.empty()) return fivePoints(v);
        // Drives beyond the shape's ends hold its end values; x / headroom passes them when
        // headroom is below 1.
        const double at[1] = {std::clamp(v, tube.outputShape.front().x, tube.outputShape.back().x)};
        return monotoneCubic(tube.outputShape, at, 0.0, 0.0)[0];
    };
    const double rest = output(0.0);
    // Taken from the five-point ends even when outputShape supplies the curve.
    const double swing = std::max(std::fabs(tube.output[0] - rest), std::fabs(tube.output[4] - rest));

    PowerTubeCurves result;
    result.points = points;
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k)
        {
            const int c = 3 * j + k;
            const double node1 = double(tube.axis1[size_t(k)]) / tube.axis1[1];
            const double node2 = double(tube.axis2[size_t(j)]) / tube.axis2[1];
            const double headroom = tube.headroomPowers ? std::pow(node1, (*tube.headroomPowers)[0]) *
                                                              std::pow(node2, (*tube.headroomPowers)[1])
                                                        : std::sqrt(node1 * node2);
            for (auto& curve : result.curves)
                curve[size_t(c)].resize(size_t(points));
            for (int i = 0; i < points; ++i)
            {
                // The last grid point is hi exactly, whatever the rounding of the step.
                const double x = i == points - 1 ? hi : lo + (double(hi) - lo) * i / (points - 1);
                // Scaling drive and swing together cancels in the slope at zero drive. With
                // headroom 0.5 the curve flattens at half the drive and half the swing.
                const double y = rest + headroom * (output(x / headroom) - rest);
                // A tube with no swing keeps its currents free of any rise instead of dividing by
                // zero.
                const double drawn = swing > 0.0 ? (y - rest) / swing : 0.0;
                const double draw1 = 1.0 + tube.currentRise[0] * drawn * drawn;
                const double draw2 = 1.0 + tube.currentRise[1] * drawn * drawn;
                result.curves[0][size_t(c)][size_t(i)] = float(y);
                result.curves[1][size_t(c)][size_t(i)] = float(tube.restCurrent1 * draw1 * std::pow(node1, 1.5));
                result.curves[2][size_t(c)][size_t(i)] = float(tube.restCurrent2 * draw2 * std::pow(node2, 1.5));
            }
        }
    return result;
}

PowerTubeCurves measuredPowerTubeCurves(const MeasuredPowerTube& tube, int points)
{
    std::vector<double> drives(static_cast<size_t>(points));
    // One drive grid serves all the measured curves, so equal indices mean equal drives and the
    // blend below can work index by index.
    for (int i = 0; i < points; ++i)
        drives[size_t(i)] = i == points - 1
                                ? double(tube.driveHi)
                                : tube.driveLo + (double(tube.driveHi) - tube.driveLo) * i / (points - 1);
    const auto headroom = [&](int k, int j)
    {
        return std::sqrt(double(tube.axis1[size_t(k)]) / tube.axis1[1] * double(tube.axis2[size_t(j)]) /
                         tube.axis2[1]);
    };
    std::array<std::vector<double>, 3> diagonal;
    for (size_t d = 0; d < 3; ++d)
        diagonal[d] = monotoneCubic(tube.diagonalOutput[d], drives);
    const std::vector<double> current1 = monotoneCubic(tube.middleCurrent1, drives);
    const std::vector<double> current2 = monotoneCubic(tube.middleCurrent2, drives);

    PowerTubeCurves result;
    result.points = points;
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k)
        {
            const size_t c = size_t(3 * j + k);
            // The diagonal pair that brackets this curve's headroom (the lower or the upper half).
            const double h = headroom(k, j);
            const size_t upper = h >= 1.0 ? 2 : 1;
            const double hLo = headroom(int(upper) - 1, int(upper) - 1),
                         hHi = headroom(int(upper), int(upper));
            // With rising axes t stays within 0 to 1. For ratios 0.8, 1, 1.2 on both axes, k = 0
            // and j = 2 give h = 0.98, so curves 0 and 1 are mixed with t about 0.9.
            const double t = (h - hLo) / (hHi - hLo);
            const double scale1 = std::pow(double(tube.axis1[size_t(k)]) / tube.axis1[1], 1.5);
            const double scale2 = std::pow(double(tube.axis2[size_t(j)]) / tube.axis2[1], 1.5);
            for (auto& curve : result.curves)
                curve[c].resize(size_t(points));
            for (size_t i = 0; i < size_t(points); ++i)
            {
                result.curves[0][c][i] =
                    float(diagonal[upper - 1][i] + t * (diagonal[upper][i] - diagonal[upper - 1][i]));
                result.curves[1][c][i] = float(current1[i] * scale1);
                result.curves[2][c][i] = float(current2[i] * scale2);
            }
        }
    return result;
}

void buildSolvedTable(SolvedNonlinearityTable& table, const PowerTubeCurves& curves, const std::array<float, 3>& axis1,
                      const std::array<float, 3>& axis2, float lo, float hi)
{
    // These pointers borrow the vectors inside curves, and curveCount may not exceed the nine
    // curves held for each output.
    const float* out[3][SolvedNonlinearityTable::curveCount];
    for (int o = 0; o < 3; ++o)
        for (int c = 0; c < SolvedNonlinearityTable::curveCount; ++c)
            out[o][c] = curves.curve(o, c);
    table.build(curves.points, out[0], out[1], out[2], axis1.data(), axis2.data(), lo, hi);
}

} // namespace QN::ZRB::FX::VN3
