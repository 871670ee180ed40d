#pragma once

#include "dsp/blocks/filters/TablePortCircuit.h"

#include <algorithm>

namespace QN::ZRB::FX::VN3
{

// The four-state op-amp stage of TablePortCircuit<4> stepped in two parts. States 2 and 3 (the
// amplifier's response to the input) see neither the port nor states 0 and 1, so `drive` steps them
// from the input alone, off the port's chain. States 0 and 1 (the gain network) are stepped before the
// port, z = x - Bid p, as
//   z' = Aa z + w p,   w = Aa Bid + Bid,
// and the element is an amplifier whose open-loop curve is one straight line between two rails: sheared
// by the self-coupling it is still a line through the origin, k v, clamped to the rails, so with the port
// voltage formed in its units, X = k v, the chain from one port value to the next is a multiply-add, a max
// and a min. The numbers of the circuit's own step, but for rounding.
struct RailedAmplifierRun
{
    // Coefficients, from design.
    float a00 = 0, a01 = 0, a10 = 0, a11 = 0, w0 = 0, w1 = 0, h0 = 0, h1 = 0, g = 0;
    float b00 = 0, b01 = 0, b10 = 0, b11 = 0, bu0 = 0, bu1 = 0, e2 = 0, e3 = 0, eu = 0;
    float lo = 0, hi = 0, k = 1, bid0 = 0, bid1 = 0, r = 0;
    // The run's state: the gain network before the port, the input's states, the port value, the last
    // input.
    float z0 = 0, z1 = 0, y2 = 0, y3 = 0, p = 0, sPrev = 0;

    // The coefficients of the circuit's discrete system and its sheared table, which must be one line
    // between flat ends.
    void design(const TK::TablePortCircuit<4>& amp)
    {
        const auto& c = amp.circuit;
        const auto ad = [&](int i, int j) { return double(c.Ad[i * 4 + j]); };
        const double wa0 = ad(0, 0) * c.Bid[0] + ad(0, 1) * c.Bid[1] + c.Bid[0];
        const double wa1 = ad(1, 0) * c.Bid[0] + ad(1, 1) * c.Bid[1] + c.Bid[1];
        const auto& t = amp.table;
        const auto& first = t.entries[0];
        const auto& last = t.entries[t.lastIndex];
        const double slope = (double(last.y) - first.y) / (double(last.x) - first.x);
        a00 = c.Ad[0];
        a01 = c.Ad[1];
        a10 = c.Ad[4];
        a11 = c.Ad[5];
        w0 = float(wa0);
        w1 = float(wa1);
        h0 = float(slope * (c.Cp[0] * ad(0, 0) + c.Cp[1] * ad(1, 0)));
        h1 = float(slope * (c.Cp[0] * ad(0, 1) + c.Cp[1] * ad(1, 1)));
        g = float(slope * (c.Cp[0] * wa0 + c.Cp[1] * wa1));
        b00 = c.Ad[10];
        b01 = c.Ad[11];
        b10 = c.Ad[14];
        b11 = c.Ad[15];
        bu0 = c.Bud[2];
        bu1 = c.Bud[3];
        e2 = float(slope * c.Cp[2]);
        e3 = float(slope * c.Cp[3]);
        eu = float(slope * c.Du[0]);
        lo = first.y;
        hi = last.y;
        k = float(slope);
        bid0 = c.Bid[0];
        bid1 = c.Bid[1];
        r = c.R[0];
    }

    // The run's state from the circuit's per-sample members.
    void load(const TK::TablePortCircuit<4>& amp)
    {
        const auto& c = amp.circuit;
        p = c.p[0];
        z0 = c.x[0] - bid0 * p;
        z1 = c.x[1] - bid1 * p;
        y2 = c.x[2];
        y3 = c.x[3];
        sPrev = c.uPrev[0];
    }

    // The input states' share of the next port voltage, in the line's units, for input s.
    [[gnu::always_inline]] float drive(float s)
    {
        const float u = s + sPrev;
        sPrev = s;
        const float n2 = b00 * y2 + (b01 * y3 + bu0 * u);
        const float n3 = b10 * y2 + (b11 * y3 + bu1 * u);
        y2 = n2;
        y3 = n3;
        return e2 * n2 + (e3 * n3 + eu * s);
    }

    // One sample given drive's share for it; returns the port value.
    [[gnu::always_inline]] float port(float share)
    {
        const float x = g * p + (h0 * z0 + (h1 * z1 + share));
        const float n0 = a00 * z0 + (a01 * z1 + w0 * p);
        const float n1 = a10 * z0 + (a11 * z1 + w1 * p);
        z0 = n0;
        z1 = n1;
        p = std::min(std::max(x, lo), hi);
        open = x;
        return p;
    }

    // The per-sample members back into the circuit.
    void keepIn(TK::TablePortCircuit<4>& amp) const
    {
        auto& c = amp.circuit;
        c.x[0] = bid0 * p + z0;
        c.x[1] = bid1 * p + z1;
        c.x[2] = y2;
        c.x[3] = y3;
        c.p[0] = p;
        c.uPrev[0] = sPrev;
        c.v[0] = r * p + open / k;
    }

    float open = 0; // the last port voltage in the line's units
};

} // namespace QN::ZRB::FX::VN3
