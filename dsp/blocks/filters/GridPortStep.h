#pragma once

#include "dsp/blocks/filters/OneStatePortStep.h"
#include "dsp/blocks/filters/TablePortCircuit.h"

namespace QN::ZRB::TK
{

// OneStatePortStep over a TablePortCircuit<1>'s even grid, with the port voltage formed in the grid's
// units: x = s g p + s ahead (s the grid's scale) and the grid's biased b = x + offset come from two
// multiply-adds side by side, so that the chain from one port value to the next is a multiply-add, the
// bucket's load and its line, with no scaling or bias between them. The numbers of OneStatePortStep read
// through the grid, but for rounding.
struct GridPortStep
{
    using Reader = TablePortCircuit<1>::VoltageReader;

    // The read through the reader's own scaling, which the step needs only to build.
    struct ScaledRead
    {
        const Reader* reader;
        float operator()(float v) const { return (*reader)(v); }
    };

    OneStatePortStep<ScaledRead> step;
    const Reader* reader; // by pointer, so that the step stays assignable
    float gx, cz, cu, du, bias;

    GridPortStep(const StateSpaceFilter1fSinglePort& cell, const Reader& read, const OneStatePortKept& kept)
        : step(cell, ScaledRead{&read}, kept), reader(&read)
    {
        const float scale = read.grid.scale;
        gx = step.g * scale;
        cz = step.cz * scale;
        cu = step.cu * scale;
        du = step.du * scale;
        bias = read.grid.offset;
    }

    // One sample with input s; returns the state after it.
    [[gnu::always_inline]] float tick(float s)
    {
        OneStatePortStep<ScaledRead>& o = step;
        const float u = s + o.sPrev;
        o.sPrev = s;
        const float ahead = cz * o.z + (cu * u + du * s), biased = ahead + bias;
        const float x = gx * o.p + ahead, b = gx * o.p + biased;
        o.open = x;
        o.z = o.ad * o.z + o.w * o.p + o.bud * u;
        o.p = portValue(x, b);
        return o.bid * o.p + o.z;
    }

    // The grid's line at x, its bucket b formed beside x; the table's own search outside the grid.
    [[gnu::always_inline]] float portValue(float x, float b) const { return reader->grid.at(x, b); }

    // As OneStatePortStep's, the port voltage back in volts.
    void keepIn(StateSpaceFilter1fSinglePort& cell, OneStatePortKept& kept)
    {
        step.open /= reader->grid.scale;
        step.keepIn(cell, kept);
    }
};

} // namespace QN::ZRB::TK
