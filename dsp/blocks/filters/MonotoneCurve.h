#pragma once

#include <array>
#include <span>
#include <vector>

namespace QN::ZRB::FX::VN3
{

// A point a sampled table must pass through.
struct CurveAnchor
{
    double x, y;
};

// The shape-preserving cubic through anchors sorted by x (Fritsch-Carlson slopes), evaluated at xs:
// it passes every anchor, is monotone between two anchors and flat at a local extremum, so it never
// overshoots the data. Tables that are constant data are completed from their known rows with it.
std::vector<double> monotoneCubic(std::span<const CurveAnchor> anchors, std::span<const double> xs);
// The same with the slopes at the first and the last anchor given (the curve's known end slopes), in
// place of the end secants.
std::vector<double> monotoneCubic(std::span<const CurveAnchor> anchors, std::span<const double> xs,
                                  double firstSlope, double lastSlope);
// The same with the slope at one inner anchor given as well (a stage's known gain at its rest point). The
// curve stays monotone between two anchors while that slope is at most three times either neighbouring
// secant.
std::vector<double> monotoneCubic(std::span<const CurveAnchor> anchors, std::span<const double> xs,
                                  double firstSlope, double lastSlope, size_t pinnedAnchor, double pinnedSlope);

// count points spread evenly over [lo, hi].
std::vector<double> uniformGrid(double lo, double hi, int count);

// Positive data interpolated in its logarithm (corner frequencies, gains): the curve is the
// exponential of the monotone cubic through the logarithms.
std::vector<double> monotoneCubicOfLog(std::span<const CurveAnchor> anchors, std::span<const double> xs);

// A table of float entries from a double curve, optionally negated.
template <size_t N> std::array<float, N> toFloatTable(const std::vector<double>& values, double sign = 1.0)
{
    std::array<float, N> table{};
    for (size_t i = 0; i < N; ++i)
        table[i] = float(sign * values[i]);
    return table;
}

} // namespace QN::ZRB::FX::VN3
