#pragma once

#include "dsp/blocks/filters/TriodeSolver.h"
#include "dsp/effects/circuit/StraightPieces.h"

namespace QN::ZRB::FX::VN3
{

// The triode law of TriodeSolver read in one table per current in place of two in a row: the grid current
// over Vgk and the cathode current over Vgk + Vpk / mu, each sampled from the solver's own law over its
// softplus table's range at a fraction of that table's step, so that every knot of the softplus table is a
// knot here and the two agree there; between the knots they part only where a knot of the power tables
// falls, by a fraction of the power curve's bend over a step. Above the range (a grid or a cathode
// argument far above any the circuits reach) the solver's law is read instead. Built when its owner is
// prepared; read on the audio thread.
struct ComposedTriodeLaw
{
    static constexpr int split = 4;            // cells here per step of the solver's softplus table
    static constexpr int softplusSteps = TriodeSolver::points - 1; // the solver's softplus table's steps
    StraightPieces grid;                       // Ig - ig0 over Vgk
    StraightPieces cathode;                    // Ik over Vgk + Vpk / mu

    void build(const TriodeSolver& law);
    void release();

    [[gnu::always_inline]] TriodeCurrents currents(const TriodeSolver& law, double vgk, double vpk,
                                                   double ig0) const
    {
        const double x = vgk + double(TriodeSolver::inverseMu) * vpk;
        if (!(vgk < grid.upperEnd() && x < cathode.upperEnd()))
            return law.currents(float(vgk), float(vpk), ig0);
        TriodeCurrents c;
        c.grid = grid.read(vgk, c.gridPerVgk) + ig0;
        c.plate = cathode.read(x, c.cathodePerVgk) - c.grid;
        c.cathodePerVpk = double(TriodeSolver::inverseMu) * c.cathodePerVgk;
        return c;
    }
};

} // namespace QN::ZRB::FX::VN3
