/*
 * Builds sampled curves in two stages: first a slope for each anchor, then a Hermite evaluation at
 * each requested abscissa. The overloads differ in where the end slopes come from and in whether
 * one slope is replaced between the stages. They need at least two anchors with strictly ascending
 * x, since the spacings are divisors, while the abscissae may come in any order.
 */
#include "dsp/blocks/filters/MonotoneCurve.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3
{

std::vector<double> monotoneCubic(std::span<const CurveAnchor> anchors, std::span<const double> xs)
{
    const size_t n = anchors.size();
    return monotoneCubic(anchors, xs, (anchors[1].y - anchors[0].y) / (anchors[1].x - anchors[0].x),
                         (anchors[n - 1].y - anchors[n - 2].y) / (anchors[n - 1].x - anchors[n - 2].x));
}

namespace
{
// The Fritsch-Carlson slopes at the anchors, with the two end slopes given.
std::vector<double> anchorSlopes(std::span<const CurveAnchor> anchors, double firstSlope, double lastSlope)
{
    const size_t n = anchors.size();
    // Slopes start at 0, which an inner anchor keeps when the loop skips it at a turn or beside a
    // flat segment.
    std::vector<double> secant(n - 1), slope(n, 0.0);
    for (size_t i = 0; i + 1 < n; ++i)
        secant[i] = (anchors[i + 1].y - anchors[i].y) / (anchors[i + 1].x - anchors[i].x);
    slope[0] = firstSlope;
    slope[n - 1] = lastSlope;
    for (size_t i = 1; i + 1 < n; ++i)
    {
        const double left = secant[i - 1], right = secant[i];
        if (left * right <= 0.0) continue;
        // Weighted harmonic mean of the neighbouring secants.
        const double h0 = anchors[i].x - anchors[i - 1].x, h1 = anchors[i + 1].x - anchors[i].x;
        // The secant over the shorter interval weighs more: h0 = 1 and h1 = 3 give weights 7 and
        // 5, so secants 1 and 5 yield 12 / (7 + 1) = 1.5.
        const double w0 = 2.0 * h1 + h0, w1 = h1 + 2.0 * h0;
        slope[i] = (w0 + w1) / (w0 / left + w1 / right);
    }
    return slope;
}

// The cubic Hermite curve through the anchors with the given slopes, at xs.
std::vector<double> hermiteAt(std::span<const CurveAnchor> anchors, const std::vector<double>& slope,
                              std::span<const double> xs)
{
    std::vector<double> out;
    out.reserve(xs.size());
    for (const double x : xs)
    {
        // Leaving the first and last anchor out of the search keeps segment within 0 to n - 2,
        // even for an x beyond the ends.
        const auto upper = std::upper_bound(anchors.begin() + 1, anchors.end() - 1, x,
                                            [](double v, const CurveAnchor& a) { return v < a.x; });
        const size_t segment = size_t(upper - anchors.begin()) - 1;
        const CurveAnchor& p0 = anchors[segment];
        const CurveAnchor& p1 = anchors[segment + 1];
        const double h = p1.x - p0.x;
        // Beyond the ends t is held at 0 or 1, where the slope terms vanish and the end anchor's y
        // remains.
        const double t = std::clamp((x - p0.x) / h, 0.0, 1.0);
        const double t2 = t * t, t3 = t2 * t;
        out.push_back((2 * t3 - 3 * t2 + 1) * p0.y + (t3 - 2 * t2 + t) * h * slope[segment] +
                      (-2 * t3 + 3 * t2) * p1.y + (t3 - t2) * h * slope[segment + 1]);
    }
    return out;
}
} // namespace

std::vector<double> monotoneCubic(std::span<const CurveAnchor> anchors, std::span<const double> xs,
                                  double firstSlope, double lastSlope)
{
    return hermiteAt(anchors, anchorSlopes(anchors, firstSlope, lastSlope), xs);
}

std::vector<double> monotoneCubic(std::span<const CurveAnchor> anchors, std::span<const double> xs,
                                  double firstSlope, double lastSlope, size_t pinnedAnchor, double pinnedSlope)
{
    std::vector<double> slope = anchorSlopes(anchors, firstSlope, lastSlope);
    // Inner slopes come from secants alone, so replacing one leaves the others as they were.
    slope[pinnedAnchor] = pinnedSlope;
    return hermiteAt(anchors, slope, xs);
}

std::vector<double> uniformGrid(double lo, double hi, int count)
{
    // The spacing divides by count - 1, so count starts at 2; 5 points over [0, 1] lie 0.25 apart.
    std::vector<double> xs(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k)
        xs[size_t(k)] = lo + (hi - lo) * double(k) / double(count - 1);
    return xs;
}

std::vector<double> monotoneCubicOfLog(std::span<const CurveAnchor> anchors, std::span<const double> xs)
{
    // Each y must be above 0 for a finite logarithm. Between two lone anchors of 100 and 10000 the
    // midpoint is 1000.
    std::vector<CurveAnchor> logs(anchors.begin(), anchors.end());
    for (auto& a : logs)
        a.y = std::log(a.y);
    std::vector<double> out = monotoneCubic(logs, xs);
    for (auto& v : out)
        v = std::exp(v);
    return out;
}

} // namespace QN::ZRB::FX::VN3
