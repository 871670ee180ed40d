#pragma once

#include "dsp/blocks/filters/LanePieces.h"
#include "dsp/blocks/filters/TriodeSolver.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// The triode law of TriodeSolver read in one table per current in place of two in a row: the grid current
// over Vgk and the cathode current over Vgk + Vpk / mu, each sampled from the solver's own law over its
// softplus table's range at a fraction of that table's step, so that every knot of the softplus table is a
// knot here and the two agree there; between the knots they part only where a knot of the power tables
// falls, by a fraction of the power curve's bend over a step. Above the range (a grid or a cathode
// argument far above any the circuits reach) the solver's law is read instead. Built when its owner is
// prepared; read on the audio thread. The two tables are read one current at a time, or for two triodes
// at once in the lanes of one vector, their ports and currents taken as the law's arguments and currents.
struct ComposedTriodeLaw
{
    using Lanes = LanePieces::Lanes;
    static constexpr int split = 4;            // cells here per step of the solver's softplus table
    static constexpr int softplusSteps = TriodeSolver::points - 1; // the solver's softplus table's steps
    enum Curve
    {
        grid,   // Ig - ig0 over Vgk
        cathode // Ik over Vgk + Vpk / mu
    };
    LanePieces pieces;

    void build(const TriodeSolver& law);
    void release();
    bool isBuilt() const { return pieces.isBuilt(); }

    // Both maps add each triode's first lane to its second: [0, v0, 0, v2] is written as an interleave of
    // zero and v within each half, one in-lane instruction, where another order of the same lanes compiles
    // to a lane-crossing permute that costs several cycles on the circuit's chain.
    // Two triodes' port voltages [Vgk, Vpk, Vgk, Vpk] as the law's arguments [Vgk, Vgk + Vpk / mu, ...].
    [[gnu::always_inline]] static Lanes argumentsOf(const Lanes& v)
    {
        constexpr double m = double(TriodeSolver::inverseMu);
        return v * Lanes{1.0, m, 1.0, m} + __builtin_shufflevector(Lanes{}, v, 0, 4, 2, 6);
    }
    // The same as a matrix over the port voltages, by rows.
    static std::array<std::array<double, 4>, 4> argumentMap()
    {
        constexpr double m = double(TriodeSolver::inverseMu);
        return {{{1.0, 0.0, 0.0, 0.0}, {1.0, m, 0.0, 0.0}, {0.0, 0.0, 1.0, 0.0}, {0.0, 0.0, 1.0, m}}};
    }
    // And back: the port voltages at the law's arguments.
    [[gnu::always_inline]] static Lanes portsOf(const Lanes& a)
    {
        constexpr double m = double(TriodeSolver::inverseMu);
        return (a - __builtin_shufflevector(Lanes{}, a, 0, 4, 2, 6)) / Lanes{1.0, m, 1.0, m};
    }
    // Two triodes' currents [Ig, Ip, Ig, Ip] as the law's [Ig, Ik, Ig, Ik].
    [[gnu::always_inline]] static Lanes lawCurrentsOf(const Lanes& i)
    {
        return i + __builtin_shufflevector(Lanes{}, i, 0, 4, 2, 6);
    }
    // The law's currents [Ig - ig0, Ik, Ig - ig0, Ik] at its arguments, with their slopes over them; the
    // arguments must be inRange for them to be the law's.
    [[gnu::always_inline]] Lanes lawCurrents(const Lanes& arguments, Lanes& slopes) const
    {
        return pieces.read(arguments, slopes);
    }
    // The same at arguments a + base, which are returned in `arguments`: the cells' positions are formed
    // from a and base directly, so that the read waits on a by one multiply-add.
    [[gnu::always_inline]] Lanes lawCurrentsAt(const Lanes& a, const Lanes& base, Lanes& arguments,
                                               Lanes& slopes) const
    {
        arguments = a + base;
        return pieces.readAt(arguments, a * pieces.scale() + pieces.position(base), slopes);
    }
    [[gnu::always_inline]] LanePieces::Mask inRange(const Lanes& arguments) const
    {
        return pieces.inRange(arguments);
    }
    // Two triodes' currents [Ig, Ip, Ig, Ip] at their port voltages, each grid's offset by ig0, with the
    // slopes [dIg/dVgk, dIk/dVgk, dIg/dVgk, dIk/dVgk] (dIk/dVpk is dIk/dVgk / mu). False, with nothing
    // written, where a lane lies above the range or is not a number: the solver's law is the caller's there.
    [[gnu::always_inline]] bool portCurrents(const Lanes& ports, double ig0, Lanes& currents,
                                             Lanes& slopes) const
    {
        const Lanes a = argumentsOf(ports);
        const LanePieces::Mask in = inRange(a);
        if (__builtin_expect(!(in[0] & in[1] & in[2] & in[3]), 0)) return false;
        const Lanes w = lawCurrents(a, slopes) + Lanes{ig0, 0.0, ig0, 0.0};
        currents = w - __builtin_shufflevector(Lanes{}, w, 0, 4, 2, 6);
        return true;
    }

    [[gnu::always_inline]] TriodeCurrents currents(const TriodeSolver& law, double vgk, double vpk,
                                                   double ig0) const
    {
        const double x = vgk + double(TriodeSolver::inverseMu) * vpk;
        if (!(vgk < pieces.upperEnd(grid) && x < pieces.upperEnd(cathode)))
            return law.currents(float(vgk), float(vpk), ig0);
        TriodeCurrents c;
        c.grid = pieces.read(grid, vgk, c.gridPerVgk) + ig0;
        c.plate = pieces.read(cathode, x, c.cathodePerVgk) - c.grid;
        c.cathodePerVpk = double(TriodeSolver::inverseMu) * c.cathodePerVgk;
        return c;
    }
};

} // namespace QN::ZRB::FX::VN3
