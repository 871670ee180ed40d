#pragma once

#include "dsp/blocks/filters/BreakpointTable.h"
#include "dsp/blocks/filters/TransferCurveTable.h"

#include <cstdint>
#include <memory>

namespace QN::ZRB::TK
{

// A port curve read from evenly spaced samples of it: an element's table as its circuit's self-coupling
// R shears it (a BreakpointTable), sampled between its working ends over the open-circuit port voltage J,
// so that a read is an index, two loads and a multiply-add, with no search whose branches follow the
// signal. Each sample also holds an output of the port voltage J + R p(J), a curve the circuit's owner
// maps it through (or the port voltage itself), so that the stage's output is read with its port value.
// Beyond the ends the port value follows the sheared table's straight continuation and the output is
// read from it. The count of samples is the owner's: a table its shear leaves nearly even needs no more
// than its points, one whose knee the shear crowds needs more. A shear costs a pass over them.
struct UniformPortCurve
{
    struct Read
    {
        float port;   // the element's port value
        float output; // the output curve at the port voltage
    };

    // The arrays for `points` samples (in prepare: sample allocates nothing).
    void allocate(int points);
    void release();

    // The samples of `sheared`, whose self-coupling is r, over its working range after each shear; the
    // output the port voltage itself, or `output` of it.
    void sample(const BreakpointTable& sheared, float r, const TransferCurveTable* output = nullptr);

    [[gnu::always_inline]] float operator()(float open) const { return read(open).port; }

    [[gnu::always_inline]] Read read(float open) const
    {
        const float t = scale * (open - lo);
        if (!(t >= 0.0f && t < float(lastIndex))) return beyondEnds(open);
        const auto k = int32_t(t);
        const float f = t - float(k);
        const float* at = pairs.get() + 2 * k;
        return {at[0] + f * (at[2] - at[0]), at[1] + f * (at[3] - at[1])};
    }

private:
    // Beyond the ends the sheared table runs straight: its end point and slope (NaN reads the first
    // point, as the table does), and the output of the port voltage they give.
    [[gnu::always_inline]] Read beyondEnds(float open) const
    {
        const bool below = !(open > lo);
        const float port = below ? low.port + low.slope * finiteValue(open - lo)
                                 : high.port + high.slope * finiteValue(open - hi);
        const float voltage = open + selfCoupling * port;
        return {port, curve != nullptr ? curve->lookup(voltage) : voltage};
    }

    struct End
    {
        float port = 0.0f, slope = 0.0f;
    };
    End low, high;
    float hi = 0.0f;

    std::unique_ptr<float[]> pairs; // port value and output of each sample, side by side
    int32_t count = 0, lastIndex = 0;
    float lo = 0.0f, scale = 0.0f, selfCoupling = 0.0f;
    const TransferCurveTable* curve = nullptr;
};

} // namespace QN::ZRB::TK
