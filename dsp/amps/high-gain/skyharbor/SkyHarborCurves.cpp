#include "dsp/amps/high-gain/skyharbor/SkyHarborCurves.h"

namespace QN::ZRB::FX::VN3::SkyHarborCurves
{
namespace
{
// Where a curve's slope at 0 is known, the two points 0.01 either side carry it.
constexpr CurveAnchor jca20hFirstPoints[] = {
    {-6.0, 133.44},  {-4.0, 130.04},  {-2.0, 82.515}, {-1.0, 43.625},  {-0.01, 0.45425}, {0.0, 0.0},
    {0.01, -0.45425}, {1.0, -46.798}, {2.0, -94.472}, {3.0, -104.72},  {4.0, -107.99},   {6.0, -112.81}};
constexpr CurveAnchor jca20hSecondPoints[] = {
    {-6.0, 74.699},  {-2.0, 46.33},  {-1.0, 24.485}, {-0.01, 0.25161}, {0.0, 0.0},     {0.01, -0.25161},
    {1.0, -25.877}, {3.0, -79.577}, {6.0, -151.2},  {8.0, -180.09},   {12.0, -192.08}};
constexpr CurveAnchor jca20hThirdPoints[] = {
    {-6.0, 52.562},  {-2.0, 38.089},  {-1.0, 21.257}, {-0.01, 0.2619}, {0.0, 0.0},     {0.01, -0.2619},
    {1.0, -28.797}, {3.0, -88.843}, {6.0, -159.16}, {8.0, -177.22},  {12.0, -182.62}};
} // namespace

const StoredCurve jca20hFirst{1201, -6.0f, 6.0f, 0.0f, 0.0f, jca20hFirstPoints};
const StoredCurve jca20hSecond{1201, -6.0f, 12.0f, 0.0f, 0.0f, jca20hSecondPoints};
const StoredCurve jca20hThird{1201, -6.0f, 12.0f, 0.0f, 0.0f, jca20hThirdPoints};

} // namespace QN::ZRB::FX::VN3::SkyHarborCurves
