/*
 * Turns a stored curve's anchor points into evenly spaced table values by a monotone cubic, with
 * or without a slope fixed at one anchor.
 */
#include "dsp/amps/framework/StoredCurve.h"

#include "dsp/blocks/filters/TransferCurveTable.h"

#include <vector>

namespace QN::ZRB::FX::VN3
{
namespace
{
void loadValues(TK::TransferCurveTable& table, const StoredCurve& curve, const std::vector<double>& ys)
{
    // The cubic is worked out in double and narrowed only here. setTable reads curve.count values,
    // so ys must come from a grid of that same count, as both callers ensure.
    const std::vector<float> values(ys.begin(), ys.end());
    table.release();
    table.setTable(values.data(), curve.count, curve.xMin, curve.xMax, curve.slopeBelow, curve.slopeAbove);
}
} // namespace

void loadStoredCurve(TK::TransferCurveTable& table, const StoredCurve& curve)
{
    loadValues(table, curve,
               monotoneCubic(curve.anchors, uniformGrid(curve.xMin, curve.xMax, curve.count), curve.slopeBelow,
                             curve.slopeAbove));
}

void loadStoredCurve(TK::TransferCurveTable& table, const StoredCurve& curve, size_t pinnedAnchor,
                     double pinnedSlope)
{
    loadValues(table, curve,
               monotoneCubic(curve.anchors, uniformGrid(curve.xMin, curve.xMax, curve.count), curve.slopeBelow,
                             curve.slopeAbove, pinnedAnchor, pinnedSlope));
}

} // namespace QN::ZRB::FX::VN3
