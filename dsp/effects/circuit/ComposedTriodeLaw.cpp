/*
 * Samples the solver's law into the two tables that currents() reads, which needs build to have
 * run first.
 */
#include "dsp/effects/circuit/ComposedTriodeLaw.h"

namespace QN::ZRB::FX::VN3
{

void ComposedTriodeLaw::build(const TriodeSolver& law)
{
    constexpr double softplusTop = 20.0;                     // the softplus table spans [-20, 20]
    constexpr double gridScale = 11.99, cathodeScale = 4.56; // of the law's softplus arguments
    constexpr int cells = softplusSteps * split;
    // Dividing by the scale turns the softplus span into volts, about -1.67 to 1.67 here.
    grid.build(cells, -softplusTop / gridScale, softplusTop / gridScale,
               [&law](double v) { return law.currents(float(v), 0.0f, 0.0).grid; });
    cathode.build(cells, -softplusTop / cathodeScale, softplusTop / cathodeScale,
                  [&law](double x)
                  {
                      // At zero Vpk the cathode argument is Vgk itself, so x stands in for it;
                      // plate plus grid undoes the split that currents() makes again.
                      const TriodeCurrents c = law.currents(float(x), 0.0f, 0.0);
                      return c.plate + c.grid;
                  });
}

void ComposedTriodeLaw::release()
{
    grid.release();
    cathode.release();
}

} // namespace QN::ZRB::FX::VN3
