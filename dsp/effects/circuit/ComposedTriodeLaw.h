#pragma once

#include "dsp/blocks/filters/TriodeSolver.h"

#include <algorithm>
#include <memory>

namespace QN::ZRB::FX::VN3
{

// A curve over [lo, hi] as straight pieces on uniform cells, each kept as its intercept and slope, so that
// a read is one multiply-add once its cell is found; below lo the curve holds its value at lo, with a
// slope of 0. The caller keeps x below hi and a number.
class StraightPieces
{
public:
    template <typename Function> void build(int cells, double lo, double hi, Function y)
    {
        pieces = std::make_unique<Piece[]>(size_t(cells) + 2);
        scale = cells / (hi - lo);
        offset = 1.0 - lo * scale;
        top = hi;
        double x0 = lo, y0 = y(lo);
        pieces[0] = {y0, 0.0};
        for (int k = 1; k <= cells; ++k)
        {
            const double x1 = lo + (hi - lo) * k / cells, y1 = y(x1);
            const double slope = (y1 - y0) / (x1 - x0);
            pieces[size_t(k)] = {y0 - slope * x0, slope};
            x0 = x1;
            y0 = y1;
        }
        pieces[size_t(cells) + 1] = pieces[size_t(cells)];
    }
    void release() { pieces.reset(); }
    double upperEnd() const { return top; }

    [[gnu::always_inline]] double read(double x, double& slope) const
    {
        // x below hi keeps the position within the last piece, which is kept twice against its rounding.
        const double t = std::max(x * scale + offset, 0.0);
        const Piece& p = pieces[size_t(int(t))];
        slope = p.slope;
        return p.intercept + p.slope * x;
    }

private:
    struct Piece
    {
        double intercept, slope;
    };
    std::unique_ptr<Piece[]> pieces; // the one below the range, the cells, the last cell again
    double scale = 0.0, offset = 0.0, top = 0.0;
};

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
    static constexpr int softplusSteps = 2000; // the solver's softplus table: 2000 steps over [-20, 20]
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
