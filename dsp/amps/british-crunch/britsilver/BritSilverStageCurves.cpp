/*
 * Expands short lists of known points into the dense, evenly spaced tables used for the triode
 * stages and the lead clipper. Interpolation is done in double and narrowed to float once, just
 * before a table is filled. The stage curves are interpolated directly, while the clipper current
 * is first compressed by asinh and expanded again afterwards.
 */
#include "dsp/amps/british-crunch/britsilver/BritSilverStageCurves.h"

#include "dsp/blocks/filters/MonotoneCurve.h"

#include <cmath>
#include <span>
#include <vector>

namespace QN::ZRB::FX::VN3
{
namespace
{
struct StoredCurve
{
    // The first and last anchors lie exactly at lo and hi, so the grid never reaches past the
    // known points. Each of the four grids has a step of 0.02, for example 24 / 1200 for the
    // first.
    int points;
    double lo, hi, slopeBelow, slopeAbove;
    std::span<const CurveAnchor> anchors;
};

constexpr CurveAnchor firstAnchors[] = {{-7, 80.021}, {-3, 59.29},    {-2, 41.577},  {-1, 21.5},
                                        {0, 0},       {1, -22.436},   {3, -69.12},   {5, -117.24},
                                        {10, -211.72}, {17, -237.92}};
constexpr CurveAnchor secondAnchors[] = {{-7, 110.151}, {-3, 84.18},  {-1, 31.006},  {0, 0},      {1, -32.599},
                                         {3, -100.6},   {5, -159.73}, {10, -212.3}, {15, -214.45}};
constexpr CurveAnchor thirdAnchors[] = {{-7, 5.2523}, {-3, 4.471}, {-1, 1.6963},  {0, 0},      {1, -1.7872},
                                        {3, -5.513},  {5, -9.337}, {10, -16.96}, {21, -20.116}};
constexpr CurveAnchor fourthAnchors[] = {{-6, 292.168}, {-3, 185.5},  {-1, 63.528}, {0, 0},
                                         {1, -63.407},  {2, -114.52}, {3, -125.8},  {6, -128.53}};

// Indexed by the enum's value, so the rows have to stay in the order of BritSilverCurve.
constexpr StoredCurve curves[] = {
    {1201, -7, 17, -0.250452667, -0.0259615574, firstAnchors},
    {1101, -7, 15, 0.0, -0.024818074, secondAnchors},
    {1401, -7, 21, -0.000954355521, 0.00439003529, thirdAnchors},
    {601, -6, 6, -0.210922241, 0.0, fourthAnchors},
};

// The lead clipper's current against its voltage.
constexpr CurveAnchor clipperAnchors[] = {{-2.5, -1.3192}, {-2, -0.5488}, {-1, -3.5e-5}, {0, 0},     {0.5, 1.2e-8},
                                          {1, 8.5e-7},     {2, 0.00436},  {3, 0.4170},   {3.5, 0.7914}};
constexpr int clipperPoints = 12001;
constexpr double clipperLo = -2.5, clipperHi = 3.5;
constexpr float clipperSlopeBelow = 1.60802889f, clipperSlopeAbove = 0.779574513f;
// The current is read as asinh(i / scale): logarithmic above the scale, linear through zero.
constexpr double clipperCurrentScale = 1e-10;

std::vector<float> toFloats(const std::vector<double>& values)
{
    return {values.begin(), values.end()};
}
} // namespace

void loadBritSilverCurve(TK::TransferCurveTable& table, BritSilverCurve curve)
{
    const StoredCurve& c = curves[int(curve)];
    const std::vector<float> values =
        toFloats(monotoneCubic(c.anchors, uniformGrid(c.lo, c.hi, c.points), c.slopeBelow, c.slopeAbove));
    table.setTable(values.data(), c.points, float(c.lo), float(c.hi), float(c.slopeBelow), float(c.slopeAbove));
}

void loadBritSilverLeadClipperTable(TK::BreakpointTable& table)
{
    std::vector<CurveAnchor> read(std::begin(clipperAnchors), std::end(clipperAnchors));
    // Unlike a plain logarithm, asinh accepts the zero and negative currents. It brings 8.5e-7 to
    // about 9.7 and 0.417 to about 22.8, so the cubic follows the small currents as closely as the
    // large ones.
    for (CurveAnchor& a : read)
        a.y = std::asinh(a.y / clipperCurrentScale);
    std::vector<double> values = monotoneCubic(read, uniformGrid(clipperLo, clipperHi, clipperPoints));
    // Undoes the asinh reading, so the table holds real currents again. The end slopes passed
    // below are therefore in current per volt, not in the compressed scale.
    for (double& v : values)
        v = clipperCurrentScale * std::sinh(v);
    const std::vector<float> current = toFloats(values);
    table.setUniformValues(current.data(), clipperPoints, float(clipperLo), float(clipperHi), clipperSlopeBelow,
                           clipperSlopeAbove);
}

} // namespace QN::ZRB::FX::VN3
