#pragma once

#include "dsp/blocks/filters/SinglePortStateSpaceFilter.h"

#include <cmath>

namespace QN::ZRB::TK
{

// What a run of OneStatePortStep leaves besides the cell's members: the state before the port, with the
// members it came with, so that a run that starts where the last one ended goes on from it and splitting
// a block does not change the numbers.
struct OneStatePortKept
{
    float x = 0.0f, p = 0.0f, bid = 0.0f, z = 0.0f;
};

// A one-state circuit (SinglePortStateSpaceFilter<1>) stepped in a form whose sample-to-sample chain is
// one multiply-add and the element's curve: with z = x - Bid p the state before the port,
//   z' = Ad z + w p + Bud (s' + s),   w = Ad Bid + Bid,
// and the next open-circuit port voltage Du s' + Cp z' = g p + (Cp Ad z + Cp Bud (s' + s) + Du s'),
// g = Cp w, waits on the last port value alone while the state steps beside it. The numbers of the
// cell's own step, but for rounding. `curve` maps the open-circuit voltage to the port value (the
// element's table sheared by R, or its closed form).
template <typename PortCurve> struct OneStatePortStep
{
    float ad, bud, bid, cz, cu, du, g, w, r;
    float z, p, sPrev, open;
    PortCurve curve;

    using Kept = OneStatePortKept;

    OneStatePortStep(const StateSpaceFilter1fSinglePort& cell, const PortCurve& portCurve, const Kept& kept)
        : curve(portCurve)
    {
        const double wide = double(cell.Ad[0]) * cell.Bid[0] + cell.Bid[0];
        ad = cell.Ad[0];
        bud = cell.Bud[0];
        bid = cell.Bid[0];
        cz = float(double(cell.Cp[0]) * cell.Ad[0]);
        cu = float(double(cell.Cp[0]) * cell.Bud[0]);
        du = cell.Du[0];
        g = float(double(cell.Cp[0]) * wide);
        w = float(wide);
        r = cell.R[0];
        p = cell.p[0];
        const bool goesOn = kept.x == cell.x[0] && kept.p == p && kept.bid == bid;
        z = goesOn ? kept.z : cell.x[0] - bid * p;
        // A state left to decay with nothing driving it would linger as subnormals; far below any signal
        // it is dropped.
        if (std::fabs(z) < 1e-30f) z = 0.0f;
        sPrev = cell.uPrev[0];
        open = cell.v[0] - r * p;
    }

    // One sample with input s; returns the state after it.
    [[gnu::always_inline]] float tick(float s)
    {
        const float u = s + sPrev;
        sPrev = s;
        const float ahead = cz * z + (cu * u + du * s);
        open = g * p + ahead;
        z = ad * z + w * p + bud * u;
        p = curve(open);
        return bid * p + z;
    }

    // The per-sample members back into the cell, and the run's state before the port into `kept`.
    void keepIn(StateSpaceFilter1fSinglePort& cell, Kept& kept) const
    {
        cell.x[0] = bid * p + z;
        cell.p[0] = p;
        cell.uPrev[0] = sPrev;
        cell.v[0] = r * p + open;
        kept = {cell.x[0], p, bid, z};
    }
};

} // namespace QN::ZRB::TK
