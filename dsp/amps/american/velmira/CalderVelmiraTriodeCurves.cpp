#include "dsp/amps/american/velmira/CalderVelmiraTriodeCurves.h"

#include "dsp/blocks/filters/MonotoneCurve.h"

#include <cmath>
#include <vector>

namespace QN::ZRB::FX::VN3
{
namespace
{
struct TriodeRows
{
    double low, high;
    std::array<double, 11> values; // at 0, 10, ..., 100 % of the range
    double slopeAbove;
};

constexpr TriodeRows rows[5] = {
    {-3.971739,
     10.01326,
     {108.685, 75.655, 35.59, -6.9147, -50.843, -95.41, -138.43, -175.31, -191.13, -194.11, -195.014},
     -0.40801847},
    {-4.85568,
     12.00432,
     {134.91, 94.726, 45.708, -6.3603, -60.245, -115.25, -170.34, -221.6, -244.24, -247.19, -247.925},
     -0.24900943},
    {-4.85568,
     12.00432,
     {134.924, 94.726, 45.707, -6.3602, -60.243, -115.24, -170.08, -220.84, -243.95, -247.07, -247.854},
     -0.26846328},
    {-4.85568,
     12.00432,
     {134.929, 94.729, 45.709, -6.3604, -60.246, -115.25, -170.34, -221.6, -244.23, -247.17, -247.905},
     -0.24900943},
    {-3.192,
     8.008,
     {85.5676, 59.738, 28.282, -5.0896, -39.555, -74.539, -108.96, -137.32, -146.99, -148.93, -149.579},
     -0.3680406},
};

// The known rows and 0 at 0 V, completed by the monotone cubic; the grid point at 0 V set to exactly 0.
CalderVelmiraTriodeCurve triodeCurve(const TriodeRows& r)
{
    std::vector<CurveAnchor> anchors;
    for (int k = 0; k <= 10; ++k)
    {
        const double x = r.low + 0.1 * k * (r.high - r.low);
        if (x > 0.0 && anchors.back().x < 0.0) anchors.push_back({0.0, 0.0});
        anchors.push_back({x, r.values[size_t(k)]});
    }
    using Curve = CalderVelmiraTriodeCurve;
    Curve curve{float(r.low), float(r.high),
                toFloatTable<Curve::points>(
                    monotoneCubic(anchors, uniformGrid(r.low, r.high, Curve::points), 0.0, r.slopeAbove)),
                float(r.slopeAbove)};
    curve.values[size_t(std::lround(-r.low / (r.high - r.low) * (Curve::points - 1)))] = 0.0f;
    return curve;
}
} // namespace

const CalderVelmiraTriodeCurve& calderVelmiraTriode(int stage)
{
    static const std::array<CalderVelmiraTriodeCurve, 5> curves = {triodeCurve(rows[0]), triodeCurve(rows[1]),
                                                                   triodeCurve(rows[2]), triodeCurve(rows[3]),
                                                                   triodeCurve(rows[4])};
    return curves[size_t(stage)];
}

} // namespace QN::ZRB::FX::VN3
