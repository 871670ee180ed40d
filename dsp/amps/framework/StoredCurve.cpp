#include "dsp/amps/framework/StoredCurve.h"

#include "dsp/blocks/filters/TransferCurveTable.h"

#include <vector>

namespace QN::ZRB::FX::VN3
{

void loadStoredCurve(TK::TransferCurveTable& table, const StoredCurve& curve)
{
    const std::vector<double> ys = monotoneCubic(curve.anchors, uniformGrid(curve.xMin, curve.xMax, curve.count),
                                                 curve.slopeBelow, curve.slopeAbove);
    const std::vector<float> values(ys.begin(), ys.end());
    table.release();
    table.setTable(values.data(), curve.count, curve.xMin, curve.xMax, curve.slopeBelow, curve.slopeAbove);
}

} // namespace QN::ZRB::FX::VN3
