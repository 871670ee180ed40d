#pragma once

#include "dsp/blocks/filters/TableIndex.h"
#include "dsp/blocks/filters/TransferCurveTable.h"

#include <algorithm>
#include <cstdint>

// A curve table read with the position clamped to the table, without range branches, so that a loop of
// such reads runs without mispredicted branches. The table's lookup value wherever the position lies
// inside the table. Outside it, the same as lookup for a table whose slopes there are both 0 and whose
// end entries lie within a factor of two of their neighbours (the last cell then interpolates exactly
// to its end entry); NaN reads the first entry.
inline float readClampedCurve(const QN::ZRB::TK::TransferCurveTable& curve, float x)
{
    const int32_t last = curve.lastIndex;
    const float t = QN::ZRB::TK::clampOrLow(curve.scale * (x - curve.xMin), 0.0f, float(last));
    const int32_t k = std::min(int32_t(t), last - 1);
    const float* v = curve.table.get();
    const float a = v[k];
    return a + (t - float(k)) * (v[k + 1] - a);
}
