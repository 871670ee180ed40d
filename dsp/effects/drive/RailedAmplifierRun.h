#pragma once

#include "dsp/blocks/filters/TablePortCircuit.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace QN::ZRB::FX::VN3
{

// The four-state op-amp stage of TablePortCircuit<4> stepped in two parts, each pair of states in its
// modes. States 2 and 3 (the amplifier's response to the input) see neither the port nor states 0 and 1,
// so `drive` steps them from the input alone, off the port's chain. States 0 and 1 (the gain network)
// are stepped before the port, z = x - Bid p, as
//   z' = Aa z + w p,   w = Aa Bid + Bid,
// and the element is an amplifier whose open-loop curve is one straight line between two rails: sheared
// by the self-coupling it is still a line through the origin, k v, clamped to the rails, so with the port
// voltage formed in its units, X = k v, the chain from one port value to the next is a multiply-add, a max
// and a min. Both pairs are RC networks with real, distinct modes; in its modes a slow pair's state holds
// only what its slow mode holds (far less than the signal), so its rounding does not build up over the
// mode's long memory. The numbers of the circuit's own step, but for rounding.
struct RailedAmplifierRun
{
    // A 2x2 matrix's modes: M = V diag(l) V^-1, V's columns the modes' shapes.
    struct Modes
    {
        std::array<double, 2> l;
        std::array<std::array<double, 2>, 2> v, inverse;

        static Modes of(double a, double b, double c, double d)
        {
            Modes m;
            const double mean = 0.5 * (a + d), half = 0.5 * (a - d);
            const double root = std::sqrt(std::max(half * half + b * c, 0.0));
            m.l = {mean + root, mean - root};
            for (int i = 0; i < 2; ++i)
            {
                // The better conditioned of the two null vectors of M - l I.
                const double ux = b, uy = m.l[i] - a, vx = m.l[i] - d, vy = c;
                const bool first = ux * ux + uy * uy >= vx * vx + vy * vy;
                const double x = first ? ux : vx, y = first ? uy : vy, size = std::hypot(x, y);
                m.v[0][i] = x / size;
                m.v[1][i] = y / size;
            }
            const double det = m.v[0][0] * m.v[1][1] - m.v[0][1] * m.v[1][0];
            m.inverse = {{{m.v[1][1] / det, -m.v[0][1] / det}, {-m.v[1][0] / det, m.v[0][0] / det}}};
            return m;
        }

        std::array<double, 2> toModes(double x0, double x1) const
        {
            return {inverse[0][0] * x0 + inverse[0][1] * x1, inverse[1][0] * x0 + inverse[1][1] * x1};
        }
        // A row over the states as a row over the modes.
        std::array<double, 2> rowOnModes(double r0, double r1) const
        {
            return {r0 * v[0][0] + r1 * v[1][0], r0 * v[0][1] + r1 * v[1][1]};
        }
    };

    // Coefficients, from design: the gain network's modes (la, wa, ha), the input's (lb, bu, eb).
    float la0 = 0, la1 = 0, wa0 = 0, wa1 = 0, ha0 = 0, ha1 = 0, g = 0;
    float lb0 = 0, lb1 = 0, bu0 = 0, bu1 = 0, eb0 = 0, eb1 = 0, eu = 0;
    float lo = 0, hi = 0, k = 1, r = 0;
    Modes network{}, input{};
    std::array<double, 2> bid{};
    // The run's state: the gain network before the port and the input's states, in their modes; the
    // port value and the last input.
    float q0 = 0, q1 = 0, m0 = 0, m1 = 0, p = 0, sPrev = 0;
    float open = 0; // the last port voltage in the line's units

    // The coefficients of the circuit's discrete system and its sheared table, which must be one line
    // between flat ends.
    void design(const TK::TablePortCircuit<4>& amp)
    {
        const auto& c = amp.circuit;
        const auto ad = [&](int i, int j) { return double(c.Ad[i * 4 + j]); };
        const auto& t = amp.table;
        const auto& first = t.entries[0];
        const auto& last = t.entries[t.lastIndex];
        const double slope = (double(last.y) - first.y) / (double(last.x) - first.x);
        bid = {c.Bid[0], c.Bid[1]};
        network = Modes::of(ad(0, 0), ad(0, 1), ad(1, 0), ad(1, 1));
        const std::array<double, 2> w = network.toModes(ad(0, 0) * bid[0] + ad(0, 1) * bid[1] + bid[0],
                                                        ad(1, 0) * bid[0] + ad(1, 1) * bid[1] + bid[1]);
        const std::array<double, 2> cp = network.rowOnModes(slope * c.Cp[0], slope * c.Cp[1]);
        la0 = float(network.l[0]);
        la1 = float(network.l[1]);
        wa0 = float(w[0]);
        wa1 = float(w[1]);
        ha0 = float(cp[0] * network.l[0]);
        ha1 = float(cp[1] * network.l[1]);
        g = float(cp[0] * w[0] + cp[1] * w[1]);
        input = Modes::of(ad(2, 2), ad(2, 3), ad(3, 2), ad(3, 3));
        const std::array<double, 2> bu = input.toModes(c.Bud[2], c.Bud[3]);
        const std::array<double, 2> eb = input.rowOnModes(slope * c.Cp[2], slope * c.Cp[3]);
        lb0 = float(input.l[0]);
        lb1 = float(input.l[1]);
        bu0 = float(bu[0]);
        bu1 = float(bu[1]);
        eb0 = float(eb[0]);
        eb1 = float(eb[1]);
        eu = float(slope * c.Du[0]);
        lo = first.y;
        hi = last.y;
        k = float(slope);
        r = c.R[0];
    }

    // The run's state from the circuit's per-sample members.
    void load(const TK::TablePortCircuit<4>& amp)
    {
        const auto& c = amp.circuit;
        p = c.p[0];
        const std::array<double, 2> q = network.toModes(c.x[0] - bid[0] * p, c.x[1] - bid[1] * p);
        const std::array<double, 2> m = input.toModes(c.x[2], c.x[3]);
        q0 = float(q[0]);
        q1 = float(q[1]);
        m0 = float(m[0]);
        m1 = float(m[1]);
        sPrev = c.uPrev[0];
    }

    // The input states' share of the next port voltage, in the line's units, for input s.
    [[gnu::always_inline]] float drive(float s)
    {
        const float u = s + sPrev;
        sPrev = s;
        m0 = lb0 * m0 + bu0 * u;
        m1 = lb1 * m1 + bu1 * u;
        return eb0 * m0 + (eb1 * m1 + eu * s);
    }

    // One sample given drive's share for it; returns the port value.
    [[gnu::always_inline]] float port(float share)
    {
        const float x = g * p + (ha0 * q0 + (ha1 * q1 + share));
        q0 = la0 * q0 + wa0 * p;
        q1 = la1 * q1 + wa1 * p;
        p = std::min(std::max(x, lo), hi);
        open = x;
        return p;
    }

    // The per-sample members back into the circuit.
    void keepIn(TK::TablePortCircuit<4>& amp) const
    {
        auto& c = amp.circuit;
        const auto& a = network.v;
        const auto& b = input.v;
        c.x[0] = float(a[0][0] * q0 + a[0][1] * q1 + bid[0] * p);
        c.x[1] = float(a[1][0] * q0 + a[1][1] * q1 + bid[1] * p);
        c.x[2] = float(b[0][0] * m0 + b[0][1] * m1);
        c.x[3] = float(b[1][0] * m0 + b[1][1] * m1);
        c.p[0] = p;
        c.uPrev[0] = sPrev;
        c.v[0] = r * p + open / k;
    }
};

} // namespace QN::ZRB::FX::VN3
