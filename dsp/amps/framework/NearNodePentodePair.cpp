#include "dsp/amps/framework/NearNodePentodePair.h"

namespace QN::ZRB::FX::VN3
{
namespace
{
// The tables' ranges: the grid-to-screen ratio from deep cutoff to well past grid conduction, the screen
// and plate voltages over every supply of the stages.
constexpr double lowestRatio = -0.75, highestRatio = 1.25, lowestScreen = 8.0, highestScreen = 1032.0,
                 highestPlate = 2048.0;

using Factor = void (TabulatedKorenPentode::*)(double, double&, double&) const;

// The nodes of a factor over [from, to): the curvature from the slope's central difference a
// sixty-fourth of a spacing apart, in double.
template <size_t Nodes>
void makeNodes(const TabulatedKorenPentode& law, Factor factor, double from, double to,
               std::array<std::array<float, 4>, Nodes>& nodes)
{
    const double step = (to - from) / double(Nodes - 1), apart = step / 64.0;
    for (size_t k = 0; k < Nodes; ++k)
    {
        const double x = from + double(k) * step;
        double value = 0.0, slope = 0.0, unused = 0.0, below = 0.0, above = 0.0;
        (law.*factor)(x, value, slope);
        (law.*factor)(x - apart, unused, below);
        (law.*factor)(x + apart, unused, above);
        const double curvature = (above - below) / (2.0 * apart);
        nodes[k] = {float(value), float(step * slope), float(0.5 * step * step * curvature), float(slope)};
    }
}
} // namespace

NearNodePentodePair::NearNodePentodePair(const TabulatedKorenPentode& pentode, double kg1)
    : law(pentode), scale(float(2.0 / kg1))
{
    const float gridLo = float(lowestRatio), screenLo = float(lowestScreen);
    const float gridInverse = float(gridIntervals / (highestRatio - lowestRatio)),
                screenInverse = float(screenIntervals / (highestScreen - lowestScreen)),
                plateInverse = float(plateIntervals / highestPlate);
    constexpr float gridEnd = float(gridIntervals), screenEnd = float(screenIntervals),
                    plateEnd = float(plateIntervals);
    inverseStep = TabulatedKorenPentode::Lanes{gridInverse, screenInverse, plateInverse, gridInverse,
                                               gridInverse, screenInverse, plateInverse, gridInverse};
    const TabulatedKorenPentode::Lanes lo{gridLo, screenLo, 0.0f, gridLo, gridLo, screenLo, 0.0f, gridLo};
    halfBelow = lo * inverseStep - 0.5f;
    twiceInverseStep = 2.0f * inverseStep;
    halfPastEnd = TabulatedKorenPentode::Lanes{gridEnd, screenEnd, plateEnd, gridEnd,
                                               gridEnd, screenEnd, plateEnd, gridEnd} +
                  0.5f;
    makeNodes(law, &TabulatedKorenPentode::gridFactor, lowestRatio, highestRatio, grid);
    makeNodes(law, &TabulatedKorenPentode::screenFactor, lowestScreen, highestScreen, screen);
    makeNodes(law, &TabulatedKorenPentode::plateFactor, 0.0, highestPlate, plate);
}

} // namespace QN::ZRB::FX::VN3
