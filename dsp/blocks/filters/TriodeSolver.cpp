#include "dsp/blocks/filters/TriodeSolver.h"

#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr double gridScale = 11.99, cathodeScale = 4.56;
constexpr double gridGain = 3.263e-4, cathodeGain = 1.371e-3;

// Fills `table` with y at its points, each computed in double and stored as float.
template <typename Function>
void fillCurve(TK::TransferCurveTable& table, float lo, float hi, float below, float above, Function y)
{
    table.allocate(TriodeSolver::points, lo, hi);
    table.slopeBelow = below;
    table.slopeAbove = above;
    for (int k = 0; k < TriodeSolver::points; ++k)
        table.table[k] = float(y(double(lo) + (double(hi) - double(lo)) * k / (TriodeSolver::points - 1)));
}
} // namespace

void TriodeSolver::buildTables()
{
    fillCurve(softplus, -20.0f, 20.0f, 0.0f, 1.0f, [](double x) { return std::log(std::exp(x) + 1.0); });
    fillCurve(gridPower, 0.0f, 50.0f, 0.0f, 2.1281252f, [](double x) { return std::pow(x, 1.156); });
    fillCurve(cathodePower, 0.0f, 54.602993f, 0.0f, 5.448795f, [](double x) { return std::pow(x, 1.349); });
    tablesReady = true;
}

void TriodeSolver::releaseTables()
{
    softplus.release();
    gridPower.release();
    cathodePower.release();
    tablesReady = false;
}

TriodeCurrents TriodeSolver::currents(float vgk, float vpk, double ig0) const
{
    constexpr float inverseGridScale = 0.083402835f, inverseCathodeScale = 0.21929824f;
    double gridSoftSlope = 0.0, cathodeSoftSlope = 0.0, gridPowerSlope = 0.0, cathodePowerSlope = 0.0;
    const float gridArgument = float(gridScale) * vgk;
    const float cathodeArgument = float(cathodeScale) * (vgk + inverseMu * vpk);
    const double eg = softplus.lookupWithSlope(gridArgument, gridSoftSlope) * inverseGridScale;
    const double ep = softplus.lookupWithSlope(cathodeArgument, cathodeSoftSlope) * inverseCathodeScale;
    TriodeCurrents c;
    c.grid = gridGain * gridPower.lookupWithSlope(eg, gridPowerSlope) + ig0;
    const double cathode = cathodeGain * cathodePower.lookupWithSlope(ep, cathodePowerSlope);
    c.plate = cathode - c.grid;
    c.gridPerVgk = gridGain * gridPowerSlope * gridSoftSlope;
    c.cathodePerVgk = cathodeGain * cathodePowerSlope * cathodeSoftSlope;
    c.cathodePerVpk = double(inverseMu) * c.cathodePerVgk;
    return c;
}

} // namespace QN::ZRB::FX::VN3
