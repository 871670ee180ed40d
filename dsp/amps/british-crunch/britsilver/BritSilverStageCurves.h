#pragma once

#include "dsp/blocks/filters/BreakpointTable.h"
#include "dsp/blocks/filters/TransferCurveTable.h"

namespace QN::ZRB::FX::VN3
{

// The four triode stage curves of the lead heads and the lead clipper's diode table, completed at
// start-up through their known points (shape-preserving cubics; the diode table in a logarithmic
// reading of its current, which spans nine decades) and continued outside their range by their known
// end slopes.
enum class BritSilverCurve
{
    first,  // 1201 values over [-7, 17]
    second, // 1101 values over [-7, 15]
    third,  // 1401 values over [-7, 21]
    fourth, // 601 values over [-6, 6]
};

void loadBritSilverCurve(TK::TransferCurveTable& table, BritSilverCurve curve);

// 12001 values over [-2.5, 3.5] V.
void loadBritSilverLeadClipperTable(TK::BreakpointTable& table);

} // namespace QN::ZRB::FX::VN3
