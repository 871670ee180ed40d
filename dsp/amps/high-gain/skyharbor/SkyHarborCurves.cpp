#include "dsp/amps/high-gain/skyharbor/SkyHarborCurves.h"

namespace QN::ZRB::FX::VN3::SkyHarborCurves
{
namespace
{
// Where a curve's slope s at 0 is known with its values at -1 and 1, the points 0.1 either side of 0 come
// from the cubic through those three values with that slope, so the table meets the slope.
constexpr double nearZero(double x, double s, double atMinusOne, double atOne)
{
    const double even = (atOne + atMinusOne) / 2.0, odd = (atOne - atMinusOne) / 2.0 - s;
    return s * x + even * x * x + odd * x * x * x;
}

constexpr CurveAnchor jca20hFirstPoints[] = {
    {-6.0, 133.44}, {-4.0, 130.04}, {-2.0, 82.515}, {-1.0, 43.625}, {-0.1, nearZero(-0.1, -45.425, 43.625, -46.798)},
    {0.0, 0.0},     {0.1, nearZero(0.1, -45.425, 43.625, -46.798)}, {1.0, -46.798}, {2.0, -94.472},
    {3.0, -104.72}, {4.0, -107.99}, {6.0, -112.81}};
constexpr CurveAnchor jca20hSecondPoints[] = {
    {-6.0, 74.699}, {-2.0, 46.33}, {-1.0, 24.485}, {-0.1, nearZero(-0.1, -25.161, 24.485, -25.877)},
    {0.0, 0.0},     {0.1, nearZero(0.1, -25.161, 24.485, -25.877)}, {1.0, -25.877}, {3.0, -79.577},
    {6.0, -151.2},  {8.0, -180.09}, {12.0, -192.08}};
constexpr CurveAnchor jca20hThirdPoints[] = {
    {-6.0, 52.562}, {-2.0, 38.089}, {-1.0, 21.257}, {-0.1, nearZero(-0.1, -26.19, 21.257, -28.797)},
    {0.0, 0.0},     {0.1, nearZero(0.1, -26.19, 21.257, -28.797)}, {1.0, -28.797}, {3.0, -88.843},
    {6.0, -159.16}, {8.0, -177.22}, {12.0, -182.62}};
} // namespace

const StoredCurve jca20hFirst{1201, -6.0f, 6.0f, 0.0f, 0.0f, jca20hFirstPoints};
const StoredCurve jca20hSecond{1201, -6.0f, 12.0f, 0.0f, 0.0f, jca20hSecondPoints};
const StoredCurve jca20hThird{1201, -6.0f, 12.0f, 0.0f, 0.0f, jca20hThirdPoints};

} // namespace QN::ZRB::FX::VN3::SkyHarborCurves
