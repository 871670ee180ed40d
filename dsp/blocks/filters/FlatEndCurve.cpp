#include "dsp/blocks/filters/FlatEndCurve.h"

namespace QN::ZRB::TK
{

void FlatEndCurve::build(const TransferCurveTable& curve)
{
    const int32_t n = curve.count;
    entries = std::make_unique<Entry[]>(size_t(n));
    for (int32_t i = 0; i < n; ++i)
        entries[i] = {curve.table[i], i < curve.lastIndex ? curve.table[i + 1] - curve.table[i] : 0.0f};
    xMin = curve.xMin;
    scale = curve.scale;
    last = float(curve.lastIndex);
}

void FlatEndCurve::release()
{
    entries.reset();
    xMin = scale = last = 0.0f;
}

} // namespace QN::ZRB::TK
