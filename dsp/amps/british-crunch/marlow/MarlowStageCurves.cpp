/*
 * Keeps each triode stage's transfer curve as a handful of anchor points and turns it into a
 * lookup table. A curve record joins the points with a table size and two outer slopes;
 * buildStageCurve interpolates the points on an even grid and loads the result into the caller's
 * table.
 */
#include "dsp/amps/british-crunch/marlow/MarlowStageCurves.h"

#include <vector>

namespace QN::ZRB::FX::VN3
{
namespace
{
// Inverting stages through 0 at 0, cut off (flat) below their range.
constexpr CurveAnchor jtm45APoints[] = {{-5, 172.535}, {-1, 40.43},    {0, 0},         {1, -41.37},
                                        {2, -82.63},   {5, -169.36},   {10, -210.014}};
constexpr CurveAnchor jtm45BPoints[] = {{-5, 164.392},  {-1, 39.86},   {0, 0},        {1, -40.89},
                                        {3, -124.07},   {5, -195.58},  {10, -210.155}};
constexpr CurveAnchor afdFirstPoints[] = {{-8, 65.577},  {-4, 64.145},   {-1, 21.272},   {0, 0},      {1, -22.420},
                                          {5, -117.41},  {10, -188.97},  {20, -196.32},  {90, -158.90}};
constexpr CurveAnchor afdSecondPoints[] = {{-8, 26.151}, {-1, 7.597},   {0, 0},         {1, -7.872},
                                           {10, -83.29}, {40, -210.07}, {90, -174.33}};
constexpr CurveAnchor afdThirdPoints[] = {{-8, 79.976},  {-1, 35.372},   {0, 0},        {1, -39.518},
                                          {5, -155.77},  {10, -165.37},  {90, -142.62}};
constexpr CurveAnchor brit8000ThirdPoints[] = {{-8, 88.476}, {-1, 39.710},  {0, 0},        {1, -43.085},
                                               {5, -151.59}, {10, -158.00}, {90, -138.02}};
} // namespace

namespace MarlowStageCurves
{
// 1126 entries over -5 to 10 give a step of 15 / 1125 = 1/75. The zero slope below holds the
// cut-off level, while above 10 the curve keeps falling by 3.577 per unit.
const MarlowStageCurve jtm45A{jtm45APoints, 1126, 0.0, -3.57742};
const MarlowStageCurve jtm45B{jtm45BPoints, 1126, 0.0, -0.195};
// 9801 entries over -8 to 90 give a step of 98 / 9800 = 0.01. The positive upper slope carries on
// the bend back towards zero that the last two points show.
const MarlowStageCurve afdFirst{afdFirstPoints, 9801, 0.0, 0.564836};
const MarlowStageCurve afdSecond{afdSecondPoints, 9801, 0.0, 0.79405};
const MarlowStageCurve afdThird{afdThirdPoints, 9801, 0.0, 0.321892};
const MarlowStageCurve brit8000Third{brit8000ThirdPoints, 9801, 0.0, 0.279939};
} // namespace MarlowStageCurves

void buildStageCurve(TK::TransferCurveTable& table, const MarlowStageCurve& curve)
{
    // The range comes from the end points, so the points must be non-empty and in ascending x.
    const double lo = curve.points.front().x, hi = curve.points.back().x;
    const std::vector<double> values =
        monotoneCubic(curve.points, uniformGrid(lo, hi, curve.count), curve.slopeBelow, curve.slopeAbove);
    const std::vector<float> entries(values.begin(), values.end());
    table.release();
    table.setTable(entries.data(), curve.count, float(lo), float(hi), float(curve.slopeBelow),
                   float(curve.slopeAbove));
}

} // namespace QN::ZRB::FX::VN3
