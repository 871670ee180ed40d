/*
 * Turns three known values of a filter parameter into a finely spaced lookup table by
 * interpolating on logarithmic axes.
 */
#include "dsp/amps/british-chime/tamber/TamberGainTable.h"

#include "dsp/blocks/filters/MonotoneCurve.h"

#include <cmath>
#include <vector>

namespace QN::ZRB::FX::VN3
{

void buildTamberGainTable(TK::TransferCurveTable& table, const TamberGainTable& values)
{
    constexpr int points = 999;
    constexpr double lo = 0.001, hi = 0.999;
    const CurveAnchor anchors[] = {
        {std::log(lo), values.atLow}, {std::log(0.5), values.atMiddle}, {std::log(hi), values.atHigh}};
    // The grid is even in pot position, 0.001 apart, and only then turned into logarithms. Entry
    // 499 falls on 0.5, the middle anchor.
    std::vector<double> positions = uniformGrid(lo, hi, points);
    for (double& x : positions)
        x = std::log(x);
    const std::vector<double> curve = monotoneCubicOfLog(anchors, positions);
    const std::vector<float> entries(curve.begin(), curve.end());
    table.release();
    table.setTable(entries.data(), points, float(lo), float(hi), 0.0f, 0.0f);
}

} // namespace QN::ZRB::FX::VN3
