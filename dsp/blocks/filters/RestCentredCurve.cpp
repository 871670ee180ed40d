/*
 * Turns a sampled transfer curve into value-and-step pairs measured from its rest point for the
 * inline reads, which need a build first and again after release.
 */
#include "dsp/blocks/filters/RestCentredCurve.h"

#include "dsp/blocks/filters/TransferCurveTable.h"

#include <cmath>

namespace QN::ZRB::TK
{

void RestCentredCurve::build(const TransferCurveTable& curve)
{
    const int32_t n = curve.count;
    scale = float(curve.lastIndex) / (curve.xMax - curve.xMin);
    // For xMin -1, xMax 3 and lastIndex 400, scale is 100 and restIndex 100, giving lowest -100
    // and highest 300.
    restIndex = std::round(-curve.xMin * scale);
    const float atRest = curve.table[int32_t(restIndex)];
    entries = std::make_unique<Entry[]>(size_t(n));
    // The rest entry becomes exactly 0; the last has no successor, so its step is 0.
    for (int32_t i = 0; i < n; ++i)
        entries[i] = {curve.table[i] - atRest,
                      i < curve.lastIndex ? curve.table[i + 1] - curve.table[i] : 0.0f};
    lowest = -restIndex;
    highest = float(curve.lastIndex) - restIndex;
    top = curve.xMax;
    slopeAbove = curve.slopeAbove;
}

void RestCentredCurve::release()
{
    entries.reset();
    scale = restIndex = lowest = highest = top = slopeAbove = 0.0f;
}

} // namespace QN::ZRB::TK
