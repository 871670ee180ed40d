#pragma once

#include "dsp/blocks/rate/HalfbandOversampler.h"
#include "dsp/blocks/filters/TransferCurveTable.h"

namespace QN::ZRB::FX::VN3
{

// A stored curve as one step of TK::processInSeries, so that a chain of filters and curves runs in one
// pass: CurveStep at the base rate, CurveStep4x at four times the rate with the half-band states of its
// place in the chain, held in registers through the pass and stored back by end(). Both take the same
// arguments, so a chain is written once for either rate.
struct CurveStep
{
    const TK::TransferCurveTable* curve;

    CurveStep(const TK::TransferCurveTable& table, TK::HalfbandState&, TK::HalfbandState&) : curve(&table) {}
    float tick(float x) const { return curve->lookup(x); }
    void end() const {}
};

struct CurveStep4x
{
    const TK::TransferCurveTable* curve;
    TK::HalfbandState *up, *down;
    TK::HalfbandOversampler4x rate;

    CurveStep4x(const TK::TransferCurveTable& table, TK::HalfbandState& upState, TK::HalfbandState& downState)
        : curve(&table), up(&upState), down(&downState), rate(upState, downState)
    {
    }
    [[gnu::always_inline]] float tick(float x)
    {
        const TK::TransferCurveTable* c = curve;
        return rate.apply(x, [c](auto v) { return c->lookup(v); });
    }
    void end() const { rate.store(*up, *down); }
};

} // namespace QN::ZRB::FX::VN3
