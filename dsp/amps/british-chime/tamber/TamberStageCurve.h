#pragma once

#include "dsp/amps/framework/OversampledStageCurve.h"
#include "dsp/blocks/filters/TransferCurveTable.h"

#include <array>
#include <cstddef>

namespace QN::ZRB::FX::VN3
{

// What is known of one tube stage's stored curve: its table's size and range, the slopes that continue it
// outside the range, its values at both ends and its slope at 0, where it passes through 0.
struct TamberStageCurve
{
    int count;
    double lo, hi;
    double slopeBelow, slopeAbove;
    double atLo, slopeAtZero, atHi;

    // The curve's law: on each side of 0, the end slope c plus a saturating part, y = c x + a tanh(k x),
    // with a and k solved so that the side passes its end value and has the given slope at 0. It is smooth
    // and monotone, and bends into the end slope as a stage runs into cut-off or grid current.
    double operator()(double x) const;
};

// Fills the table with the curve's law sampled over its range.
void buildTamberStageCurve(TK::TransferCurveTable& table, const TamberStageCurve& curve);

// Fills each stage's table with its curve, in order.
template <std::size_t N>
void buildTamberStageCurves(std::array<OversampledStageCurve, N>& stages, const TamberStageCurve (&curves)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        buildTamberStageCurve(stages[i].table, curves[i]);
}

} // namespace QN::ZRB::FX::VN3
