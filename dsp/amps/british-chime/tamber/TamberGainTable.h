#pragma once

#include "dsp/blocks/filters/TransferCurveTable.h"

namespace QN::ZRB::FX::VN3
{

// A filter value a gain pot sets (a gain, a zero or a pole), known at the pot's ends and middle: 0.001,
// 0.5 and 0.999.
struct TamberGainTable
{
    double atLow, atMiddle, atHigh;
};

// Fills the table of 999 points over [0.001, 0.999] (end slopes 0) with the shape-preserving curve through
// the three values in logarithms of both the value and the pot position: a pot's corners and gains move by
// powers of its position, so the curve is a power law between the known points.
void buildTamberGainTable(TK::TransferCurveTable& table, const TamberGainTable& values);

} // namespace QN::ZRB::FX::VN3
