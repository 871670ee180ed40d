#pragma once

#include "dsp/blocks/filters/TableIndex.h"
#include "dsp/blocks/filters/TransferCurveTable.h"

#include <algorithm>
#include <cstdint>

// A read of a curve table whose slopes outside its range are both 0, without range branches: the
// position is clamped to the table, so the loop that reads it needs no branch and vectorises. The same
// value as the table's lookup where its two end entries lie within a factor of two of their neighbours
// (the last cell then interpolates exactly to its end entry); NaN reads the first entry.
inline float readFlatEndedCurve(const QN::ZRB::TK::TransferCurveTable& curve, float x)
{
    const int32_t last = curve.lastIndex;
    const float t = QN::ZRB::TK::clampOrLow(curve.scale * (x - curve.xMin), 0.0f, float(last));
    const int32_t k = std::min(int32_t(t), last - 1);
    const float* v = curve.table.get();
    const float a = v[k];
    return a + (t - float(k)) * (v[k + 1] - a);
}
