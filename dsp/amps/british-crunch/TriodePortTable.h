#pragma once

#include "dsp/blocks/filters/TriodeSolver.h"

#include <algorithm>
#include <array>
#include <cmath>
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
        const double u = gridPosition(p[0]), v = (p[1] - plateOrigin) * inversePlateStep;
        if (!(u >= 0.0 && u < cells[0] && v >= 0.0 && v < cells[1] &&
              std::fabs(p[0] - restGrid) >= axes.nearRest))
            return false;
        const int a = int(u), b = int(v);
        const double fu = u - double(a), fv = v - double(b);
        const float* low = nodes.get() + 2 * (b * width + a);
        const float* high = low + 2 * width;
        for (int j = 0; j < 2; ++j)
        {
            const double below = double(low[j]) + fu * (double(low[2 + j]) - double(low[j]));
            const double above = double(high[j]) + fu * (double(high[2 + j]) - double(high[j]));
            i[size_t(j)] = below + fv * (above - below);
        }
        return true;
    }

private:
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

    std::unique_ptr<float[]> nodes;   // by rows of constant Vpk: [Ig, Ip] of each Vgk node in turn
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
