/*
 * Holds the measured-style anchor points of eight inverting curves and wraps them as the stored
 * curves that the two heads load into their stages. Where a slope at 0 is given, two extra points
 * close to 0 are computed at compile time from a cubic, and the other curves go without them. The
 * data is constant and shared by every kernel instance.
 */
#include "dsp/amps/high-gain/skyharbor/SkyHarborCurves.h"

namespace QN::ZRB::FX::VN3::SkyHarborCurves
{
namespace
{
// Where a curve's slope s at 0 is known with its values at -1 and 1, the points 0.1 either side of 0 come
// from the cubic through those three values with that slope, so the table meets the slope.
constexpr double nearZero(double x, double s, double atMinusOne, double atOne)
{
    // The even part carries the asymmetry of the two end values and the odd part what the slope
    // leaves over. At x = 1 the sum s + even + odd comes to atOne, and at x = -1 it comes to
    // atMinusOne. There is no constant term, so the cubic passes through 0.
    const double even = (atOne + atMinusOne) / 2.0, odd = (atOne - atMinusOne) / 2.0 - s;
    return s * x + even * x * x + odd * x * x * x;
}

// Here even is -1.5865 and odd 0.2135, so the points near 0 are 4.5264 at -0.1 and -4.5582 at 0.1.
// The values at -1 and 1 are written again inside both nearZero calls, so a change to either
// anchor has to be made in three places.
constexpr CurveAnchor jca20hFirstPoints[] = {{-6.0, 133.44},
                                             {-4.0, 130.04},
                                             {-2.0, 82.515},
                                             {-1.0, 43.625},
                                             {-0.1, nearZero(-0.1, -45.425, 43.625, -46.798)},
                                             {0.0, 0.0},
                                             {0.1, nearZero(0.1, -45.425, 43.625, -46.798)},
                                             {1.0, -46.798},
                                             {2.0, -94.472},
                                             {3.0, -104.72},
                                             {4.0, -107.99},
                                             {6.0, -112.81}};
// The positive side reaches to 12 because this curve is still falling steeply at 6, and flattens
// after about 8.
constexpr CurveAnchor jca20hSecondPoints[] = {
    {-6.0, 74.699}, {-2.0, 46.33},
    {-1.0, 24.485}, {-0.1, nearZero(-0.1, -25.161, 24.485, -25.877)},
    {0.0, 0.0},     {0.1, nearZero(0.1, -25.161, 24.485, -25.877)},
    {1.0, -25.877}, {3.0, -79.577},
    {6.0, -151.2},  {8.0, -180.09},
    {12.0, -192.08}};
// The output can rise by 52.562 but fall by 182.62, so a large symmetric input comes out lopsided.
constexpr CurveAnchor jca20hThirdPoints[] = {{-6.0, 52.562}, {-2.0, 38.089},
                                             {-1.0, 21.257}, {-0.1, nearZero(-0.1, -26.19, 21.257, -28.797)},
                                             {0.0, 0.0},     {0.1, nearZero(0.1, -26.19, 21.257, -28.797)},
                                             {1.0, -28.797}, {3.0, -88.843},
                                             {6.0, -159.16}, {8.0, -177.22},
                                             {12.0, -182.62}};
// The slope -44.477 lies between the chords on either side, -44.101 and -44.676, so the two added
// points bend the curve very little.
constexpr CurveAnchor jca100hFirstPoints[] = {{-5.0, 171.07},
                                              {-3.0, 128.37},
                                              {-2.0, 87.13},
                                              {-1.0, 44.101},
                                              {-0.1, nearZero(-0.1, -44.477, 44.101, -44.676)},
                                              {0.0, 0.0},
                                              {0.1, nearZero(0.1, -44.477, 44.101, -44.676)},
                                              {1.0, -44.676},
                                              {2.0, -88.702},
                                              {3.0, -125.28},
                                              {4.0, -145.22},
                                              {5.0, -151.84},
                                              {7.0, -154.81}};
// No slope at 0 is given here, so the shape around 0 rests on the anchors at -1, 0 and 1.
constexpr CurveAnchor jca100hSecondPoints[] = {{-5.0, 94.754}, {-2.0, 48.782}, {-1.0, 24.754}, {0.0, 0.0},
                                               {1.0, -25.274}, {3.0, -76.907}, {5.0, -129.4},  {7.0, -181.03},
                                               {9.0, -220.16}, {11.0, -226.81}};
// The output stays within a few units, against hundreds in the two curves before it, and is nearly
// flat from 5 up: -3.5679 there and -3.6011 at 7.
constexpr CurveAnchor jca100hThirdPoints[] = {{-5.0, 3.7348}, {-2.0, 1.8587},  {-1.0, 0.94142},
                                              {0.0, 0.0},     {1.0, -0.95487}, {3.0, -2.8368},
                                              {4.0, -3.4517}, {5.0, -3.5679},  {7.0, -3.6011}};
constexpr CurveAnchor jca100hDriveFirstPoints[] = {
    {-5.0, 107.67}, {-2.0, 54.756}, {-1.0, 27.813}, {0.0, 0.0},     {1.0, -28.438},
    {3.0, -86.599}, {5.0, -145.44}, {7.0, -200.48}, {9.0, -221.63}, {11.0, -223.72}};
// A hard limit below -1.5, nearly linear above.
constexpr CurveAnchor jca100hDriveSecondPoints[] = {
    {-5.0, 1.0141}, {-1.5, 1.0141}, {-1.0, 0.66366}, {0.0, 0.0},     {1.0, -0.67241},
    {3.0, -2.0285}, {5.0, -3.3925}, {7.0, -4.7613},  {9.0, -6.1335}, {11.0, -7.5082}};
} // namespace

// The second and third numbers are the x of the first and last anchor, here -6 and 6, and have to
// move with them. The extern declarations in the header give these const objects external linkage;
// without them each would be private to this translation unit.
const StoredCurve jca20hFirst{1201, -6.0f, 6.0f, 0.0f, 0.0f, jca20hFirstPoints};
const StoredCurve jca20hSecond{1201, -6.0f, 12.0f, 0.0f, 0.0f, jca20hSecondPoints};
const StoredCurve jca20hThird{1201, -6.0f, 12.0f, 0.0f, 0.0f, jca20hThirdPoints};

// The 100-watt curves give a nonzero fifth number, where the 20-watt ones have 0.
const StoredCurve jca100hFirst{1201, -5.0f, 7.0f, 0.0f, -0.6393286f, jca100hFirstPoints};
const StoredCurve jca100hSecond{801, -5.0f, 11.0f, 0.0f, -0.9399199f, jca100hSecondPoints};
const StoredCurve jca100hThird{1201, -5.0f, 7.0f, 0.0f, -0.0056027086f, jca100hThirdPoints};
const StoredCurve jca100hDriveFirst{801, -5.0f, 11.0f, 0.0f, -0.4196071f, jca100hDriveFirstPoints};
const StoredCurve jca100hDriveSecond{801, -5.0f, 11.0f, 0.0f, -0.6877742f, jca100hDriveSecondPoints};

} // namespace QN::ZRB::FX::VN3::SkyHarborCurves
