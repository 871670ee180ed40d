#pragma once

#include <array>

// Constant data of the Flexi preamp stages whose clipper is a sampled curve:
// the curves and the gain-indexed corner tables, completed by smooth
// interpolation (or a fitted saturation law) from their known rows.
namespace QN::ZRB::FX::VN3::TableWaveshaperData
{

constexpr int curvePoints = 1001;
using Curve = std::array<float, curvePoints>;

// Tables over the gain pot: 200 points over [0, 1] ...
constexpr int cornerPoints = 200;
using CornerTable = std::array<float, cornerPoints>;
// ... or 999 entries, entry k belonging to the gain (k + 1) / 1000.
constexpr int gainEntries = 999;
using GainTable = std::array<float, gainEntries>;

namespace Marlow1959MkII
{
constexpr float curveMin = -0.3f, curveMax = 0.3f;
extern const Curve curve;
// Corners in Hz: T1, T2, T3, T4p, T4z, T5.
extern const std::array<CornerTable, 6> corners;
} // namespace Marlow1959MkII

namespace PelhamZMT5150
{
constexpr float firstCurveMin = -4.5f, firstCurveMax = 4.5f;
constexpr float secondCurveMin = -0.0499f, secondCurveMax = 0.0501f;
extern const Curve firstCurve;
extern const Curve secondCurve;
// Poles and zeros in rad/s and the factor of the gain sections.
extern const GainTable tp, tk, tz, tq;
} // namespace PelhamZMT5150

namespace CalderStelvar
{
constexpr float curveMin = -3.99885f, curveMax = 3.95115f;
extern const Curve curve;
extern const GainTable tz, tp, tk;
} // namespace CalderStelvar

} // namespace QN::ZRB::FX::VN3::TableWaveshaperData
