#include "dsp/amps/high-gain/lorvik/LorvikCurves.h"

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr CurveAnchor triodeAnchors[] = {
    {-1.107007, 0.8209310}, {-0.91697, 0.8209310}, {-0.90037, 0.814056}, {-0.80074, 0.744495},
    {-0.5, 0.483638},       {-0.19926, 0.197128},  {-0.09963, 0.099128}, {0.0, 0.0},
    {0.09963, -0.100078},   {0.19926, -0.200950},  {0.5, -0.508378},     {0.80074, -0.808005},
    {1.0, -0.951814},       {1.19926, -0.987956},  {1.49999, -0.997429}, {1.845012, -1.0},
};

// The output at the rest supplies (480 V, 475 V): flat to -1.052 below, flat from 1 above.
constexpr CurveAnchor middleOutput[] = {
    {-2.0, -24.5913}, {-1.052, -24.5913}, {-1.0, -24.03247}, {-0.5, -13.20397}, {-0.2, -6.11559},
    {0.0, 0.0},       {0.2, 6.242458},    {0.5, 13.86446},   {1.0, 24.58928},   {2.0, 24.58936},
};
// The lowest supplies (400 V, 395 V): little gain near rest and an early, lower ceiling.
constexpr CurveAnchor lowOutput[] = {
    {-2.0, -20.3}, {-1.2, -20.3}, {-0.6, -9.0}, {-0.2, -0.90}, {0.0, 0.0},
    {0.2, 0.90},   {0.6, 9.0},    {1.2, 20.3},  {2.0, 20.3},
};
// The highest supplies (550 V, 545 V): more gain and a higher ceiling.
constexpr CurveAnchor highOutput[] = {
    {-2.0, -28.36}, {-0.9, -28.36}, {-0.5, -18.0}, {-0.2, -9.07}, {0.0, 0.0},
    {0.2, 9.07},    {0.5, 18.0},    {0.9, 28.36},  {2.0, 28.36},
};
// The currents drawn from the plate and screen supply nodes at the rest supplies (negative: drawn).
constexpr CurveAnchor plateCurrent[] = {
    {-2.0, -0.341603}, {-1.0, -0.333834}, {-0.5, -0.183426}, {0.0, -0.082933},
    {0.5, -0.192595},  {1.0, -0.341571},  {2.0, -0.341571},
};
constexpr CurveAnchor screenCurrent[] = {
    {-2.0, -0.130322}, {-1.0, -0.0487279}, {-0.5, -0.00992976}, {0.0, -0.0030188},
    {0.5, -0.0106609}, {1.0, -0.060261},   {2.0, -0.135363},
};
} // namespace

const StoredCurve& LorvikCurves::triode()
{
    static constexpr StoredCurve curve{triodePoints, triodeLo, triodeHi, 0.0f, 0.0f, triodeAnchors};
    return curve;
}

const PowerTubeCurves& LorvikCurves::power()
{
    static const PowerTubeCurves curves = measuredPowerTubeCurves(
        {.driveLo = driveLo,
         .driveHi = driveHi,
         .axis1 = plateAxis,
         .axis2 = screenAxis,
         .diagonalOutput = {std::span<const CurveAnchor>(lowOutput), middleOutput, highOutput},
         .middleCurrent1 = plateCurrent,
         .middleCurrent2 = screenCurrent},
        powerPoints);
    return curves;
}

} // namespace QN::ZRB::FX::VN3
