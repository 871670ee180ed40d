#pragma once

#include "dsp/blocks/filters/TriodeSolver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>

namespace QN::ZRB::FX::VN3
{

// The grid a TriodePortTable spans, in volts: the predicted grid-cathode voltage over [lo0, hi0], in fine
// steps over [fineLo0, fineHi0] where the currents bend (cut-off and the grid's conduction) and in coarse
// steps beyond, each range a whole number of its steps; the predicted plate-cathode voltage over
// [lo1, hi1] in steps of step1. Within nearRest of the rest's grid-cathode voltage the stage solves: small
// signals play exactly as the solve plays them.
struct TriodePortAxes
{
    double lo0, fineLo0, fineHi0, hi0, fineStep0, coarseStep0;
    double lo1, hi1, step1;
    double nearRest;
};

// The currents i = [Ig, Ip] that solve a triode stage's i = g(p + K i) at its predicted port voltages
// p = [Vgk, Vpk], for one port coupling K and grid-current offset, tabulated on a grid over p and read
// by bilinear interpolation: a stage whose coupling does not move with a control takes a table read in
// place of its Newton solve wherever p lies inside the grid and away from the rest. Each node is the solver's
// own Newton solution, converged to its tolerance. Storage is allocated and the nodes solved off the audio
// thread; reading allocates nothing.
class TriodePortTable
{
public:
    void allocate(const TriodePortAxes& axes);
    void release();

    // Solves every node for the coupling k and offset ig0 with the solver's Newton iteration. The grid is
    // moved by less than half a step on each axis so that a node lies on `rest`, the port voltages the
    // stage rests at, about which it is left to the solve.
    void build(const TriodeSolver& solver, const std::array<double, 4>& k, double ig0,
               const std::array<double, 2>& rest);
    // Whether the nodes hold the solution for exactly this coupling and offset.
    bool builtFor(const std::array<double, 4>& k, double ig0) const
    {
        return built && k == coupling && ig0 == offset;
    }

    // The interpolated currents at p into i; false (i untouched) where p lies outside the grid or near the
    // rest.
    [[gnu::always_inline]] bool read(const std::array<double, 2>& p, std::array<double, 2>& i) const
    {
        Cell c;
        if (!locate(p, c)) return false;
        // Both currents at once, each lane as the scalar read would take it.
        const Pair fu{c.fu, c.fu}, fv{c.fv, c.fv};
        const Pair low = pairAt(c.low), high = pairAt(c.high);
        const Pair below = low + fu * (pairAt(c.low + 2) - low);
        const Pair above = high + fu * (pairAt(c.high + 2) - high);
        const Pair read = below + fv * (above - below);
        i = {read[0], read[1]};
        return true;
    }

    // The currents of a stage whose coupling is the table's plus dk (row-major), i = T(p + dk i) for the
    // table's solution T: one Newton step over the interpolated cell from the currents i holds (a
    // prediction close to them), into i. False (i untouched) where p + dk i lies outside the grid or near
    // the rest.
    [[gnu::always_inline]] bool readRecoupled(const std::array<double, 2>& p, const std::array<double, 4>& dk,
                                              std::array<double, 2>& i) const
    {
        const std::array<double, 2> d = recoupledStep(p, dk, i);
        if (!std::isfinite(d[0]) || !std::isfinite(d[1])) return false;
        i = {i[0] + d[0], i[1] + d[1]};
        return true;
    }

    // Whether the nodes hold a solution for the offset ig0, and the coupling they were solved for.
    bool builtAt(double ig0) const { return built && ig0 == offset; }
    const std::array<double, 4>& builtCoupling() const { return coupling; }

private:
    // A node's [Ig, Ip] as one two-lane vector.
    using Pair = double __attribute__((vector_size(16)));
    [[gnu::always_inline]] static Pair pairAt(const double* node)
    {
        Pair v;
        std::memcpy(&v, node, sizeof v);
        return v;
    }
    // The cell a port voltage lies in: its lower row's node pair, the row above, the fractions along each
    // axis, and whether it lies in the fine range.
    struct Cell
    {
        const double *low, *high;
        double fu, fv;
        bool fine;
    };
    // The Newton step of F(i) = T(p + dk i) - i at i over the cell there (not a number outside the grid or
    // near the rest).
    [[gnu::always_inline]] std::array<double, 2> recoupledStep(const std::array<double, 2>& p,
                                                               const std::array<double, 4>& dk,
                                                               const std::array<double, 2>& i) const
    {
        const std::array<double, 2> q{p[0] + dk[0] * i[0] + dk[1] * i[1], p[1] + dk[2] * i[0] + dk[3] * i[1]};
        Cell c;
        if (!locate(q, c)) return {std::nan(""), 0.0};
        // The currents at q and their slopes over q (g[j][m] = dT_j / dq_m).
        std::array<double, 2> t;
        std::array<std::array<double, 2>, 2> g;
        const double perGrid = c.fine ? inverseFine : inverseCoarse;
        for (int j = 0; j < 2; ++j)
        {
            const double lowRise = c.low[2 + j] - c.low[j];
            const double highRise = c.high[2 + j] - c.high[j];
            const double below = c.low[j] + c.fu * lowRise, above = c.high[j] + c.fu * highRise;
            t[size_t(j)] = below + c.fv * (above - below);
            g[size_t(j)] = {perGrid * (lowRise + c.fv * (highRise - lowRise)),
                            inversePlateStep * (above - below)};
        }
        // The Jacobian G dk - I.
        const double j00 = g[0][0] * dk[0] + g[0][1] * dk[2] - 1.0, j01 = g[0][0] * dk[1] + g[0][1] * dk[3];
        const double j10 = g[1][0] * dk[0] + g[1][1] * dk[2], j11 = g[1][0] * dk[1] + g[1][1] * dk[3] - 1.0;
        const double f0 = t[0] - i[0], f1 = t[1] - i[1];
        const double inverse = 1.0 / (j00 * j11 - j01 * j10);
        return {-(j11 * f0 - j01 * f1) * inverse, -(j00 * f1 - j10 * f0) * inverse};
    }

    [[gnu::always_inline]] bool locate(const std::array<double, 2>& p, Cell& c) const
    {
        const double u = gridPosition(p[0]), v = (p[1] - plateOrigin) * inversePlateStep;
        if (!(u >= 0.0 && u < cells[0] && v >= 0.0 && v < cells[1] &&
              std::fabs(p[0] - restGrid) >= axes.nearRest))
            return false;
        const int a = int(u), b = int(v);
        c.fu = u - double(a);
        c.fv = v - double(b);
        c.low = nodes.get() + 2 * (b * width + a);
        c.high = c.low + 2 * width;
        c.fine = a >= int(firstFine) && a < int(firstAbove);
        return true;
    }

    // Where a grid-cathode voltage lies along the grid, in nodes (the fine range's first node at firstFine,
    // the coarse range above it at firstAbove). The three straight pieces meet at the range ends, the
    // middle one steeper, so the position is the lower piece where it is higher, then the upper piece where
    // it is lower: no branch on the signal.
    [[gnu::always_inline]] double gridPosition(double vgk) const
    {
        const double below = (vgk - axes.lo0) * inverseCoarse;
        const double fine = firstFine + (vgk - axes.fineLo0) * inverseFine;
        const double above = firstAbove + (vgk - axes.fineHi0) * inverseCoarse;
        return std::min(std::max(fine, below), above);
    }
    double gridVoltage(int node) const;

    // By rows of constant Vpk: [Ig, Ip] of each Vgk node in turn, each rounded to single precision and
    // held in double, so that a read converts nothing.
    std::unique_ptr<double[]> nodes;
    int width = 0, height = 0;        // nodes along Vgk and along Vpk
    TriodePortAxes spanned{}, axes{}; // the grid as allocated, and as moved onto the rest
    double inverseCoarse = 0.0, inverseFine = 0.0, firstFine = 0.0, firstAbove = 0.0;
    double plateOrigin = 0.0, inversePlateStep = 0.0, restGrid = 0.0;
    std::array<double, 2> cells{};
    std::array<double, 4> coupling{};
    double offset = 0.0;
    bool built = false;
};

} // namespace QN::ZRB::FX::VN3
