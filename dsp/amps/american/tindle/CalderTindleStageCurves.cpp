/*
 * Builds the lookup tables of two inverting stages, each over the range its own points span. build
 * takes the ends of the grid from the first and last point, so the points have to stay in rising
 * order of x.
 */
#include "dsp/amps/american/tindle/CalderTindleStageCurves.h"

#include "dsp/blocks/filters/MonotoneCurve.h"

#include <span>
#include <vector>

namespace QN::ZRB::FX::VN3::CalderTindleStageCurves
{
namespace
{
constexpr CurveAnchor firstPoints[] = {
    {-3.1436, 83.181}, {-1.984, 56.5816}, {-0.824, 24.2161}, {0, 0},
    {0.336, -10.0837}, {1.496, -45.4374}, {2.656, -81.0858}, {3.816, -113.706},
    {4.976, -135.987}, {6.136, -141.962}, {8.4564, -144.053}};
constexpr CurveAnchor secondPoints[] = {{-3.14025, 79.7788}, {-0.77, 21.8977},  {0, 0},
                                        {0.415, -12.0183},   {1.6, -46.9678},   {2.785, -82.337},
                                        {3.97, -116.395},    {5.155, -140.136}, {8.709749, -147.394}};

struct KnownCurve
{
    std::span<const CurveAnchor> points;
    double slopeAbove;
};
constexpr KnownCurve first{firstPoints, -0.22234371304512024};
constexpr KnownCurve second{secondPoints, -0.15768367052078247};
} // namespace

void build(TK::TransferCurveTable& table, Stage stage)
{
    const KnownCurve& known = stage == Stage::first ? first : second;
    const double lo = known.points.front().x, hi = known.points.back().x;
    // Both grids have an entry on input 0: 3.1436 / 0.0116 is 271 for the first stage and 3.14025
    // / 0.01185 is 265 for the second. Moving an end point or changing the count can put the zero
    // between entries.
    const std::vector<double> values =
        monotoneCubic(known.points, uniformGrid(lo, hi, points), 0.0, known.slopeAbove);
    const std::vector<float> entries(values.begin(), values.end());
    table.release();
    // Past the top the curve goes on as a line: the first stage at 10 gives -144.053 - 0.2223 *
    // 1.5436, about -144.40.
    table.setTable(entries.data(), points, float(lo), float(hi), 0.0f, float(known.slopeAbove));
}

} // namespace QN::ZRB::FX::VN3::CalderTindleStageCurves
