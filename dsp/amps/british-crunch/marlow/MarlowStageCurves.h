#pragma once

#include "dsp/blocks/filters/MonotoneCurve.h"
#include "dsp/blocks/filters/TransferCurveTable.h"

#include <span>

namespace QN::ZRB::FX::VN3
{

// What is known of one triode stage's curve: points it passes through, its table's size and range (the
// first and last point) and the slopes that continue it outside the range.
struct MarlowStageCurve
{
    std::span<const CurveAnchor> points;
    int count;
    double slopeBelow, slopeAbove;
};

namespace MarlowStageCurves
{
extern const MarlowStageCurve jtm45A;   // the '45's two channel stages
extern const MarlowStageCurve jtm45B;   // its third stage
extern const MarlowStageCurve afdFirst; // the AFD's and the 8000's first and second stages
extern const MarlowStageCurve afdSecond;
extern const MarlowStageCurve afdThird;
extern const MarlowStageCurve brit8000Third;
} // namespace MarlowStageCurves

// Fills the table with the shape-preserving cubic through the curve's points, whose end slopes are those
// that continue it.
void buildStageCurve(TK::TransferCurveTable& table, const MarlowStageCurve& curve);

} // namespace QN::ZRB::FX::VN3
