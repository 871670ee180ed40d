#pragma once

#include "dsp/blocks/filters/TransferCurveTable.h"

namespace QN::ZRB::FX::VN3::CalderTindleStageCurves
{

constexpr int points = 1001;

// The small amp's two triode stages as curves of 1001 points: inverting, through 0 at 0, flat below
// their range (the grid cut off), with a shallow slope beyond it.
enum class Stage
{
    first,  // over [-3.1436, 8.4564]
    second, // over [-3.14025, 8.709749]
};
void build(TK::TransferCurveTable& table, Stage stage);

} // namespace QN::ZRB::FX::VN3::CalderTindleStageCurves
