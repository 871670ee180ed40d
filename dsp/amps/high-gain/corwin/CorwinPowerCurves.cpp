/*
 * Builds the power stage's drive curves from five measured grid points. For each of the nine
 * node-voltage pairs, gridPoint() finds or interpolates the five values of each output, and
 * curveThrough() mirrors them about zero drive and fills the fine grid. shared() holds the one
 * finished set.
 */
#include "dsp/amps/high-gain/corwin/CorwinPowerCurves.h"

#include "dsp/blocks/filters/MonotoneCurve.h"

#include <algorithm>
#include <optional>

namespace QN::ZRB::FX::VN3::CorwinPowerCurves
{
namespace
{
// The drives of the five values in each GridPoint row, in the same order; they rise and end at 0,
// which the mirroring relies on.
constexpr std::array<double, 5> drives{-3.0, -2.0, -1.0, -0.5, 0.0};

std::optional<GridPoint> measuredAt(float v1, float v2)
{
    // Exact comparison works because the grid voltages are whole numbers, which float holds
    // exactly; a voltage in `measured` has to equal its axis entry.
    const auto found =
        std::ranges::find_if(measured, [&](const GridPoint& p) { return p.v1 == v1 && p.v2 == v2; });
    if (found == measured.end()) return std::nullopt;
    return *found;
}

GridPoint between(const GridPoint& a, const GridPoint& b, double t, float v1, float v2)
{
    GridPoint p{v1, v2, {}};
    for (size_t o = 0; o < 3; ++o)
        for (size_t i = 0; i < drives.size(); ++i)
            p.values[o][i] = float((1.0 - t) * a.values[o][i] + t * b.values[o][i]);
    return p;
}

// A grid point on the V2 line of two measured ends, else on the V1 line.
GridPoint gridPoint(float v1, float v2)
{
    if (auto known = measuredAt(v1, v2)) return *known;
    const float lo1 = axis1.front(), hi1 = axis1.back(), lo2 = axis2.front(), hi2 = axis2.back();
    // For (300, 385) both ends are measured and t is 85 / 100, so the output at drive -3 is 0.15 *
    // -21.621 + 0.85 * -27.962, about -27.011.
    if (auto a = measuredAt(v1, lo2), b = measuredAt(v1, hi2); a && b)
        return between(*a, *b, (v2 - lo2) / double(hi2 - lo2), v1, v2);
    // Reached for V1 = 392 with V2 at 300 or 400, where t is 0.92. Both ends are dereferenced
    // unchecked, so they have to be measured corners; a new axis value could break this.
    return between(*measuredAt(lo1, v2), *measuredAt(hi1, v2), (v1 - lo1) / double(hi1 - lo1), v1, v2);
}

// The curve of one output through its five values and their mirror images.
std::vector<float> curveThrough(const std::array<float, 5>& values, bool odd)
{
    std::vector<CurveAnchor> anchors;
    for (size_t i = 0; i < drives.size(); ++i)
        anchors.push_back({drives[i], values[i]});
    // Starts one below the last index, so drive 0 is not entered twice. The result is nine anchors
    // in rising order, from -3 to 3.
    for (size_t i = drives.size() - 1; i-- > 0;)
        anchors.push_back({-drives[i], odd ? -values[i] : values[i]});
    const std::vector<double> ys = monotoneCubic(anchors, uniformGrid(driveLo, driveHi, points));
    return {ys.begin(), ys.end()};
}

PowerTubeCurves build()
{
    PowerTubeCurves curves;
    curves.points = points;
    for (size_t j = 0; j < 3; ++j)
        for (size_t k = 0; k < 3; ++k)
        {
            const GridPoint p = gridPoint(axis1[k], axis2[j]);
            // V1 runs fastest in the index: (400, 300) has k = 2 and j = 0 and lands at 2, the
            // rest point at 4. Only output 0 is mirrored with its sign turned.
            for (size_t o = 0; o < 3; ++o)
                curves.curves[o][3 * j + k] = curveThrough(p.values[o], o == 0);
        }
    return curves;
}
} // namespace

const std::array<GridPoint, 5> measured{{
    {300,
     300,
     {{{-21.621f, -20.364f, -10.848f, -5.4107f, 0.0f},
       {-0.20791f, -0.19582f, -0.14723f, -0.13902f, -0.13635f},
       {-0.11956f, -0.058727f, -0.015142f, -0.012421f, -0.011695f}}}},
    {392,
     385,
     {{{-28.765f, -22.3f, -11.275f, -5.6096f, 0.0f},
       {-0.27661f, -0.36227f, -0.36281f, -0.36085f, -0.36013f},
       {-0.16787f, -0.043921f, -0.031054f, -0.029409f, -0.028934f}}}},
    {400,
     400,
     {{{-29.44f, -22.399f, -11.316f, -5.6296f, 0.0f},
       {-0.2831f, -0.40545f, -0.40796f, -0.40652f, -0.40596f},
       {-0.18064f, -0.046936f, -0.034569f, -0.032944f, -0.032474f}}}},
    {300,
     400,
     {{{-27.962f, -21.375f, -10.906f, -5.4307f, 0.0f},
       {-0.26885f, -0.20497f, -0.15251f, -0.14338f, -0.14054f},
       {-0.077976f, -0.024768f, -0.01331f, -0.011709f, -0.011242f}}}},
    {400,
     300,
     {{{-22.225f, -21.155f, -11.245f, -5.6045f, 0.0f},
       {-0.21372f, -0.30595f, -0.39606f, -0.39781f, -0.39798f},
       {-0.22965f, -0.11192f, -0.03863f, -0.035049f, -0.034137f}}}},
}};

const PowerTubeCurves& shared()
{
    // The first call pays for the fits and their allocations, so it is best made before audio
    // runs. Initialization of a local static is thread-safe, and the reference stays valid until
    // the program ends.
    static const PowerTubeCurves curves = build();
    return curves;
}

} // namespace QN::ZRB::FX::VN3::CorwinPowerCurves
