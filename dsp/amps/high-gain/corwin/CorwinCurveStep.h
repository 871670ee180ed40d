#pragma once

#include "dsp/blocks/filters/TransferCurveTable.h"

namespace QN::ZRB::FX::VN3
{

// A stage curve as one step of a run of sections in series (processInSeries).
struct CorwinCurveStep
{
    const TK::TransferCurveTable* curve;
    float tick(float x) const { return curve->lookup(x); }
};

} // namespace QN::ZRB::FX::VN3
