#pragma once

#include "dsp/amps/framework/StoredCurve.h"

#include <array>
#include <cstddef>

namespace QN::ZRB::TK
{
struct TransferCurveTable;
}

namespace QN::ZRB::FX::VN3::RadleyWarheadCurves
{

// A tube stage's curve with its gain at rest: the slope at its anchor restAnchor (at x = 0).
struct StageCurve
{
    StoredCurve curve;
    std::size_t restAnchor;
    double restSlope;
};

// The four preamp stages in signal order: 1001 points each, flat beyond both ends.
extern const std::array<StageCurve, 4> stages;

void loadStageCurve(TK::TransferCurveTable& table, const StageCurve& stage);

} // namespace QN::ZRB::FX::VN3::RadleyWarheadCurves
