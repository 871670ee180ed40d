#include "dsp/amps/british-crunch/TriodePortTable.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3
{

namespace
{
int steps(double from, double to, double step)
{
    return int(std::lround((to - from) / step));
}
} // namespace

void TriodePortTable::allocate(const TriodePortAxes& a)
{
    spanned = axes = a;
    inverseCoarse = 1.0 / a.coarseStep0;
    inverseFine = 1.0 / a.fineStep0;
    firstFine = steps(a.lo0, a.fineLo0, a.coarseStep0);
    firstAbove = firstFine + steps(a.fineLo0, a.fineHi0, a.fineStep0);
    width = int(firstAbove) + steps(a.fineHi0, a.hi0, a.coarseStep0) + 1;
    height = steps(a.lo1, a.hi1, a.step1) + 1;
    plateOrigin = a.lo1;
    inversePlateStep = 1.0 / a.step1;
    cells = {double(width - 1), double(height - 1)};
    nodes = std::make_unique<double[]>(size_t(2 * width * height));
    built = false;
}

void TriodePortTable::release()
{
    nodes.reset();
    width = height = 0;
    cells = {};
    built = false;
}

double TriodePortTable::gridVoltage(int node) const
{
    if (node < int(firstFine)) return axes.lo0 + node * axes.coarseStep0;
    if (node < int(firstAbove)) return axes.fineLo0 + (node - int(firstFine)) * axes.fineStep0;
    return axes.fineHi0 + (node - int(firstAbove)) * axes.coarseStep0;
}

// Each row is swept up in Vgk from cut-off, every node starting from the one before it (the row's first
// from the one below), so that the solves start close and stay on the branch the stage follows.
void TriodePortTable::build(const TriodeSolver& solver, const std::array<double, 4>& k, double ig0,
                            const std::array<double, 2>& rest)
{
    constexpr int rounds = 20;
    // The nearest node to the rest on each axis, and the grid moved onto it where the rest lies inside.
    axes = spanned;
    plateOrigin = spanned.lo1;
    restGrid = rest[0];
    const double gridNode = std::round(gridPosition(rest[0])),
                 plateNode = std::round((rest[1] - axes.lo1) * inversePlateStep);
    if (gridNode >= 0.0 && gridNode <= cells[0])
    {
        const double shift = rest[0] - gridVoltage(int(gridNode));
        for (double* v : {&axes.lo0, &axes.fineLo0, &axes.fineHi0, &axes.hi0})
            *v += shift;
    }
    if (plateNode >= 0.0 && plateNode <= cells[1])
    {
        const double shift = rest[1] - (axes.lo1 + plateNode * axes.step1);
        axes.lo1 += shift;
        axes.hi1 += shift;
        plateOrigin = axes.lo1;
    }
    std::array<double, 2> rowStart{ig0, 0.0};
    for (int b = 0; b < height; ++b)
    {
        std::array<double, 2> i = rowStart;
        for (int a = 0; a < width; ++a)
        {
            const std::array<double, 2> p{gridVoltage(a), axes.lo1 + b * axes.step1};
            for (int round = 0; round < rounds; ++round)
                if (solver.solve(p, k, i, ig0) == 0) break;
            nodes[size_t(2 * (b * width + a))] = double(float(i[0]));
            nodes[size_t(2 * (b * width + a) + 1)] = double(float(i[1]));
            if (a == 0) rowStart = i;
        }
    }
    coupling = k;
    offset = ig0;
    built = true;
}

} // namespace QN::ZRB::FX::VN3
