#pragma once

#include "dsp/blocks/filters/MonotoneCurve.h"

#include <cstddef>
#include <span>

namespace QN::ZRB::TK
{
struct TransferCurveTable;
}

namespace QN::ZRB::FX::VN3
{

// A tube curve kept as the points it passes through: a uniform table of `count` values over
// [xMin, xMax], continued outside by the two end slopes. Between the points the shape-preserving cubic
// meets the end slopes, so the curve continues without a kink beyond its range.
struct StoredCurve
{
    int count;
    float xMin, xMax, slopeBelow, slopeAbove;
    std::span<const CurveAnchor> anchors; // the first at xMin, the last at xMax
};

// Samples the curve on its grid and loads the table with its count, range and slopes.
void loadStoredCurve(TK::TransferCurveTable& table, const StoredCurve& curve);
// The same with the curve's slope at one of its anchors given (a stage's gain at its rest point).
void loadStoredCurve(TK::TransferCurveTable& table, const StoredCurve& curve, size_t pinnedAnchor,
                     double pinnedSlope);

} // namespace QN::ZRB::FX::VN3
