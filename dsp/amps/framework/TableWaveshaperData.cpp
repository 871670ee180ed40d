#include "dsp/amps/framework/TableWaveshaperData.h"

#include "dsp/blocks/filters/MonotoneCurve.h"

#include <cmath>
#include <initializer_list>

namespace QN::ZRB::FX::VN3::TableWaveshaperData
{
namespace
{
std::vector<double> curveGrid(float lo, float hi)
{
    return uniformGrid(lo, hi, curvePoints);
}

// The gains of the 999 entries, and their logarithms: the gain tables behave like powers of the
// gain, so they are interpolated on a logarithmic gain axis.
std::vector<double> logGainGrid()
{
    std::vector<double> xs(gainEntries);
    for (int k = 0; k < gainEntries; ++k)
        xs[size_t(k)] = std::log(double(k + 1) / 1000.0);
    return xs;
}

// A gain table through its magnitudes at the entries 0, 249, 499, 749 and 998, times sign.
GainTable gainTable(std::initializer_list<double> rows, double sign = 1.0)
{
    const double gains[] = {0.001, 0.25, 0.5, 0.75, 0.999};
    std::vector<CurveAnchor> anchors;
    size_t i = 0;
    for (const double v : rows)
        anchors.push_back({std::log(gains[i++]), v});
    return toFloatTable<gainEntries>(monotoneCubicOfLog(anchors, logGainGrid()), sign);
}

// A corner table through its values at the indices 0, 50, 100, 150 and 199.
CornerTable cornerTable(std::initializer_list<double> rows)
{
    const double indices[] = {0, 50, 100, 150, 199};
    std::vector<CurveAnchor> anchors;
    size_t i = 0;
    for (const double v : rows)
        anchors.push_back({indices[i++] / 199.0, v});
    return toFloatTable<cornerPoints>(monotoneCubicOfLog(anchors, uniformGrid(0.0, 1.0, cornerPoints)));
}

// A tube-like saturation y = c tanh(k x / c) on each side: slope k at 0 and exactly the given end
// values (c solved so that the curve meets them).
Curve saturatingCurve(double slope, double lo, double yLo, double hi, double yHi)
{
    const auto sideScale = [slope](double xEnd, double yEnd)
    {
        double below = yEnd, above = 1.0e3 * yEnd;
        for (int i = 0; i < 200; ++i)
        {
            const double c = 0.5 * (below + above);
            (c * std::tanh(slope * xEnd / c) < yEnd ? below : above) = c;
        }
        return 0.5 * (below + above);
    };
    const double cLo = sideScale(-lo, -yLo), cHi = sideScale(hi, yHi);
    Curve curve{};
    const std::vector<double> xs = curveGrid(float(lo), float(hi));
    for (size_t i = 0; i < xs.size(); ++i)
    {
        const double c = xs[i] < 0.0 ? cLo : cHi;
        curve[i] = float(c * std::tanh(slope * xs[i] / c));
    }
    curve.front() = float(yLo);
    curve.back() = float(yHi);
    return curve;
}
} // namespace

namespace Marlow1959MkII
{
namespace
{
// Flat below -0.1842 and above 0.0804, through 0, 41.7 at 0.03 and 88.5 at 0.06.
constexpr CurveAnchor rows[] = {{-0.3, -140.386}, {-0.1842, -140.386}, {0.0, 0.0},    {0.03, 41.7},
                                {0.06, 88.5},     {0.0804, 95.2696},   {0.3, 95.2696}};
} // namespace
const Curve curve = toFloatTable<curvePoints>(monotoneCubic(rows, curveGrid(curveMin, curveMax)));
const std::array<CornerTable, 6> corners{
    cornerTable({735507, 43930.1, 11377.5, 8963.79, 8490.21}),
    cornerTable({2135.19, 1846.84, 784.072, 539.658, 1920.71}),
    cornerTable({521.914, 521.295, 508.943, 290.071, 527.824}),
    cornerTable({203.086, 202.812, 199.823, 179.478, 225.422}),
    cornerTable({31.831, 32.1525, 35.3678, 51.7206, 1927.58}),
    cornerTable({21.9364, 22.1346, 24.0875, 33.1231, 62.701}),
};
} // namespace Marlow1959MkII

namespace PelhamZMT5150
{
const Curve firstCurve = saturatingCurve(64.0, firstCurveMin, -112.148, firstCurveMax, 160.98);
const Curve secondCurve = saturatingCurve(10000.0, secondCurveMin, -158.812, secondCurveMax, 88.3453);
const GainTable tp = gainTable({1613.59, 1616.33, 1643.04, 1759.95, 2364.76});
const GainTable tk = gainTable({100, 49.505, 8.92857, 2.48602, 0.974074});
const GainTable tz = gainTable({2000, 2010.1, 2111.11, 2624.85, 302380});
const GainTable tq = gainTable({152300, 77054.9, 16659.9, 7457.31, 304350});
} // namespace PelhamZMT5150

namespace CalderStelvar
{
namespace
{
constexpr CurveAnchor rows[] = {
    {-3.99885, -0.999722}, {-0.37, -0.101}, {0.0, 0.0}, {0.37, 0.099}, {3.95115, 0.612037}};

GainTable zeroTable()
{
    GainTable t{};
    for (int k = 0; k < gainEntries; ++k)
        t[size_t(k)] = float(10000.0 / (1.0 - double(k + 1) / 1000.0));
    return t;
}
} // namespace
const Curve curve = toFloatTable<curvePoints>(monotoneCubic(rows, curveGrid(curveMin, curveMax)));
const GainTable tz = zeroTable();
const GainTable tp = gainTable({2330032.5, 16457.4, 12343.8, 16457.4, 2330032.5});
const GainTable tk = gainTable({7213.39, 38.2883, 19.1517, 12.7628, 7.22061}, -1.0);
} // namespace CalderStelvar

} // namespace QN::ZRB::FX::VN3::TableWaveshaperData
