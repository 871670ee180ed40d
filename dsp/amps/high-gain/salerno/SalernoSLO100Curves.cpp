/*
 * Holds the measured shapes of an amplifier's tube stages as sparse input and output anchors. The
 * five preamp curves are constants that a kernel expands into lookup tables, while the push-pull
 * stage's curves are fitted on demand from its shape, its rest currents and the supply
 * breakpoints. Each shape passes through (0, 0), so a silent input gives no offset.
 */
#include "dsp/amps/high-gain/salerno/SalernoSLO100Curves.h"

namespace QN::ZRB::FX::VN3::SalernoSLO100Curves
{
namespace
{
constexpr CurveAnchor c1Points[] = {{-5.0, 168.19}, {-4.0, 164.64}, {-2.0, 86.99},  {-1.0, 44.042},
                                    {0.0, 0.0},     {1.0, -44.613}, {2.0, -88.438}, {3.0, -124.29},
                                    {4.0, -143.12}, {6.0, -150.98}, {8.0, -152.29}};
constexpr CurveAnchor c2Points[] = {{-5.0, 93.282}, {-2.0, 48.71},  {-1.0, 24.725},
                                    {0.0, 0.0},     {1.0, -25.251}, {3.0, -76.845},
                                    {6.0, -155.29}, {8.0, -203.47}, {12.0, -223.14}};
constexpr CurveAnchor v1Points[] = {{-5.0, 105.36}, {-2.0, 54.632}, {-1.0, 27.762},
                                    {0.0, 0.0},     {1.0, -28.398}, {3.0, -86.487},
                                    {6.0, -173.68}, {8.0, -212.74}, {12.0, -218.53}};
constexpr CurveAnchor v2Points[] = {{-5.0, 9.7476}, {-2.0, 4.7188}, {-1.0, 2.3655}, {0.0, 0.0},
                                    {1.0, -2.3735}, {2.0, -4.7535}, {3.0, -7.1386}};
constexpr CurveAnchor c3Points[] = {{-5.0, 3.6161}, {-2.0, 1.8526},  {-1.0, 0.93901},
                                    {0.0, 0.0},     {1.0, -0.95265}, {3.0, -2.8173},
                                    {4.0, -3.3548}, {6.0, -3.4649},  {8.0, -3.476}};

// The stage's output at its rest supply: monotone and nearly odd, with its gain 5.928 at rest (the
// points at +-0.25 lie on the odd cubic through that slope and the values at +-1).
constexpr CurveAnchor powerShape[] = {{-8.0, -35.126},   {-4.0, -22.707}, {-2.0, -10.982}, {-1.0, -5.705},
                                      {-0.25, -1.47852}, {0.0, 0.0},      {0.25, 1.47852}, {1.0, 5.705},
                                      {2.0, 10.982},     {4.0, 22.707},   {6.0, 33.782},   {8.0, 35.021}};
// The supply's previous inputs at rest are the scaled currents 0.108752 and 0.004099010 (scale
// -1.5517241 each).
constexpr float currentScale = -1.5517241f;
} // namespace

// The first three numbers are the point count and the input range, both ends included: 1301 points
// from -5 to 8 make 1300 steps of 0.01, and 851 points from -5 to 12 make steps of 0.02.
const StoredCurve c1{1301, -5.0f, 8.0f, 0.0f, -0.3509441f, c1Points};
const StoredCurve c2{851, -5.0f, 12.0f, 0.0f, -0.3745947f, c2Points};
const StoredCurve v1{851, -5.0f, 12.0f, 0.0f, -0.18996757f, v1Points};
const StoredCurve v2{801, -5.0f, 3.0f, 0.0f, -2.3872876f, v2Points};
const StoredCurve c3{1301, -5.0f, 8.0f, 0.0f, -0.002217242f, c3Points};

const PowerTubeCurves& power()
{
    // The fit runs once, on the first call, and later calls return the same object, so references
    // to it stay valid. The rest currents are divided by the scale to undo it: 0.108752 becomes
    // about -0.0701. The kernel's supply uses the same scale and rest values, so both places must
    // change together.
    static const PowerTubeCurves curves =
        fitPowerTubeCurves({.driveLo = driveLo,
                            .driveHi = driveHi,
                            .output = {-35.126f, -22.707f, 0.0f, 22.707f, 35.021f},
                            .restCurrent1 = 0.108752f / currentScale,
                            .restCurrent2 = 0.004099010f / currentScale,
                            .axis1 = powerAxis1,
                            .axis2 = powerAxis2,
                            .outputShape = powerShape},
                           powerPoints);
    return curves;
}

} // namespace QN::ZRB::FX::VN3::SalernoSLO100Curves
