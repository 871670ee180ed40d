/*
 * Turns nine measured plate values and a gain at zero per triode stage into a dense lookup curve.
 * The accessors share one builder and differ only in their numbers. Each builds its table on its
 * first call and then returns the same constant object, so the first call carries the cost.
 */
#include "dsp/amps/american/calder65/Calder65OrielTriodeCurves.h"

#include "dsp/blocks/filters/MonotoneCurve.h"

#include <vector>

namespace QN::ZRB::FX::VN3
{
namespace
{
// The known plate values at -10, -4, -2, -1, 0, 1, 2, 4 and 10 V and, 0.1 V either side of 0, the
// small-signal gain with the curvature the +-1 V values give; the monotone cubic completes the curve.
Calder65OrielTriodeCurve triodeCurve(const std::array<double, 9>& values, double gainAtZero, float slopeAbove)
{
    constexpr double grid[9] = {-10, -4, -2, -1, 0, 1, 2, 4, 10};
    // The curve passes through 0 at 0 V, so half the sum of the ±1 V values is its squared term:
    // for the first triode 0.5 * (-66.6326 + 56.4884) = -5.0721.
    const double curvature = 0.5 * (values[5] + values[3]);
    std::vector<CurveAnchor> anchors;
    for (int k = 0; k < 9; ++k)
    {
        // Pushed around the zero anchor to keep the grid ascending. The first triode gets 6.1793
        // at -0.1 V and -6.2807 at 0.1 V.
        if (grid[k] == 0.0) anchors.push_back({-0.1, -0.1 * gainAtZero + 0.01 * curvature});
        anchors.push_back({grid[k], values[size_t(k)]});
        if (grid[k] == 0.0) anchors.push_back({0.1, 0.1 * gainAtZero + 0.01 * curvature});
    }
    using Curve = Calder65OrielTriodeCurve;
    return {toFloatTable<Curve::points>(
                monotoneCubic(anchors, uniformGrid(Curve::low, Curve::high, Curve::points), 0.0, slopeAbove)),
            slopeAbove};
}
} // namespace

const Calder65OrielTriodeCurve& calder65OrielFirstTriode()
{
    static const Calder65OrielTriodeCurve curve = triodeCurve(
        {126.536, 125.512, 97.9052, 56.4884, 0, -66.6326, -138.832, -159.469, -185.989}, -62.3, -4.1130066f);
    return curve;
}

const Calder65OrielTriodeCurve& calder65OrielSecondTriode()
{
    static const Calder65OrielTriodeCurve curve = triodeCurve(
        {121.057, 120.206, 95.1837, 55.3743, 0, -65.9119, -137.93, -244.47, -258.363}, -61.4, -0.45013428f);
    return curve;
}

const Calder65OrielTriodeCurve& calder65OrielRecoveryTriode()
{
    static const Calder65OrielTriodeCurve curve = triodeCurve(
        {63.955, 63.8645, 58.3453, 39.1857, 0, -54.9697, -120.634, -210.197, -220.03}, -48.0, -1.2405396f);
    return curve;
}

} // namespace QN::ZRB::FX::VN3
