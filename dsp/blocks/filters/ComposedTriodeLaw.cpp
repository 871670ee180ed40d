/*
 * Samples the solver's triode law into one curve per current; build must run before the header's
 * table reads.
 */
#include "dsp/blocks/filters/ComposedTriodeLaw.h"

namespace QN::ZRB::FX::VN3
{

void ComposedTriodeLaw::build(const TriodeSolver& law)
{
    constexpr double top = TriodeSolver::softplusRange;
    constexpr double gridScale = TriodeSolver::gridScale, cathodeScale = TriodeSolver::cathodeScale;
    constexpr int cells = softplusSteps * split;
    pieces.build(cells, grid, -top / gridScale, top / gridScale,
                 [&law](double v) { return law.currents(float(v), 0.0f, 0.0).grid; });
    // With Vpk zero, Vgk + Vpk / mu is just x, so sweeping the grid voltage alone traces the
    // cathode curve. ig0 is zero because currents and portCurrents add it at read time.
    pieces.build(cells, cathode, -top / cathodeScale, top / cathodeScale,
                 [&law](double x)
                 {
                     const TriodeCurrents c = law.currents(float(x), 0.0f, 0.0);
                     return c.plate + c.grid;
                 });
}

void ComposedTriodeLaw::release()
{
    pieces.release();
}

} // namespace QN::ZRB::FX::VN3
