/*
 * Precomputes what solve() reads per sample: the pentode law as float cells and, for each of the
 * eight on/off patterns of the three diodes, affine maps from open voltages and plate currents to
 * table coordinates, diode voltages and diode currents. setLaw() comes first, since prepare() and
 * coordinates() scale by the constants it stores; a new law therefore needs the maps built again.
 * The owner puts the open port values through coordinates() before solve(), and voltages() takes
 * them back for the general solver.
 */
#include "dsp/amps/bass-acoustic/TubePairSolver.h"

namespace QN::ZRB::FX::VN3
{

void TubePairSolver::prepare(const PushPullCircuitSolver<ports>& solver,
                             const std::array<double, ports * 5>& K)
{
    // Bit d of the mask stands for diode d: mask 5 has diodes 0 and 2 conducting and diode 1 off.
    for (unsigned mask = 0; mask < 8; ++mask)
    {
        const auto& general = solver.diodePattern(mask);
        const auto conducts = [mask](int d) { return (mask >> d & 1u) != 0; };
        // The conducting diodes' currents over their open voltages, M = (R - K_DD)^-1 (0 elsewhere).
        std::array<std::array<double, 3>, 3> m{};
        // The zero columns of the diodes that are off let dotOver() skip their lanes without
        // changing a sum.
        for (int d = 0; d < 3; ++d)
            for (int e = 0; e < 3; ++e)
                m[size_t(d)][size_t(e)] = conducts(d) && conducts(e) ? general.inverse[d][e] : 0.0;
        // A port's voltage over the diodes' open voltages: K_rD M.
        const auto fromOpen = [&](int r)
        {
            std::array<float, 3> row{};
            for (int e = 0; e < 3; ++e)
            {
                // Each row of K starts with the three diode currents. The port's own open value is
                // not part of this sum; solve() adds it separately.
                double sum = 0.0;
                for (int d = 0; d < 3; ++d)
                    sum += K[size_t(r * 5 + d)] * m[size_t(d)][size_t(e)];
                row[size_t(e)] = float(sum);
            }
            return row;
        };
        const auto slopeOf = [&](int r)
        {
            const auto& s = general.portSlope[size_t(r)];
            return std::array<float, 2>{float(s[0]), float(s[1])};
        };
        Pattern& pattern = patterns[mask];
        // Pattern 0 has no diode matrix to invert, so it counts as solvable whatever the flag
        // says; solve() fails at once on an unsolvable pattern.
        pattern.solvable = mask == 0 || general.solvable;
        for (int side = 0; side < 2; ++side)
        {
            const int plate = tubePorts[3 * side], screen = tubePorts[3 * side + 1],
                      grid = tubePorts[3 * side + 2];
            const std::array<float, 3> hp = fromOpen(plate), hs = fromOpen(screen), hg = fromOpen(grid);
            const std::array<float, 2> sp = slopeOf(plate), ss = slopeOf(screen), sg = slopeOf(grid);
            for (int e = 0; e < 3; ++e)
            {
                // The weights of the power row in coordinates(), without powerOffset: the open
                // value already carries it, and adding it here would count it twice.
                pattern.powerFromOpen[size_t(side)][size_t(e)] =
                    power.scale * (invKp * hs[size_t(e)] + hg[size_t(e)]);
                pattern.arctanFromOpen[size_t(side)][size_t(e)] = plateScale * hp[size_t(e)];
            }
            for (int b = 0; b < 2; ++b)
            {
                pattern.powerSlope[size_t(side)][size_t(b)] =
                    power.scale * (invKp * ss[size_t(b)] + sg[size_t(b)]);
                pattern.arctanSlope[size_t(side)][size_t(b)] = plateScale * sp[size_t(b)];
            }
        }
        for (int d = 0; d < 3; ++d)
        {
            pattern.diodeFromOpen[size_t(d)] = fromOpen(d);
            pattern.diodeSlope[size_t(d)] = slopeOf(d);
            for (int e = 0; e < 3; ++e)
                pattern.currentFromOpen[size_t(d)][size_t(e)] = float(m[size_t(d)][size_t(e)]);
            pattern.currentSlope[size_t(d)] = {float(general.sensitivity[d][0]),
                                               float(general.sensitivity[d][1])};
        }
    }
}

TubePairSolver::Coordinates TubePairSolver::coordinates() const
{
    Coordinates map{};
    for (int d = 0; d < 3; ++d)
        map.weight[size_t(d)][size_t(d)] = 1.0;
    for (int side = 0; side < 2; ++side)
    {
        const auto plate = size_t(tubePorts[3 * side]), screen = size_t(tubePorts[3 * side + 1]),
                   grid = size_t(tubePorts[3 * side + 2]);
        // The row order is the one solve() reads: side 1 has its arctangent coordinate at 5 and
        // its power coordinate at 6.
        auto& arctanRow = map.weight[size_t(3 + 2 * side)];
        auto& powerRow = map.weight[size_t(4 + 2 * side)];
        arctanRow[plate] = double(plateScale);
        powerRow[screen] = double(power.scale) * double(invKp);
        powerRow[grid] = double(power.scale);
        map.offset[size_t(3 + 2 * side)] = double(arctanOffset);
        map.offset[size_t(4 + 2 * side)] = double(powerOffset);
    }
    return map;
}

std::array<double, TubePairSolver::ports>
TubePairSolver::voltages(const std::array<float, ports>& values) const
{
    std::array<double, ports> v{};
    for (int d = 0; d < 3; ++d)
        v[size_t(d)] = double(values[size_t(d)]);
    for (int side = 0; side < 2; ++side)
    {
        const double arctanAt = double(values[size_t(3 + 2 * side)]) - double(arctanOffset);
        const double powerAt = double(values[size_t(4 + 2 * side)]) - double(powerOffset);
        // The grid is a diode port, already copied above, and is needed to separate the screen
        // from E. With scale 2 and invKp 0.5, a screen of 10 and a grid of -1 give 2 (5 - 1) = 8,
        // and back (8 / 2 + 1) / 0.5 = 10.
        const double grid = v[size_t(tubePorts[3 * side + 2])];
        v[size_t(tubePorts[3 * side])] = arctanAt / double(plateScale);
        v[size_t(tubePorts[3 * side + 1])] = (powerAt / double(power.scale) - grid) / double(invKp);
    }
    return v;
}

void TubePairSolver::setLaw(const TK::TubeCurveTables& tables, double tubesPerSide)
{
    const auto fill = [](Cells& cells, const TK::TransferCurveTable& table, float factor)
    {
        cells.table = &table;
        cells.factor = factor;
        cells.scale = table.scale;
        // With xMin -5 and scale 10, for example, x = 0 lies at coordinate 50; law() returns no
        // current at or below this point.
        cells.zero = -table.xMin * table.scale;
        // The cells read are those the table of values covers (all of a pentode table's).
        const int32_t last = std::clamp(table.lastIndex, 0, int32_t(cells.value.size()) - 1);
        cells.last = float(last);
        cells.value.fill(0.0f);
        cells.rise.fill(0.0f);
        if (table.built)
            for (size_t i = 0; i <= size_t(last); ++i)
                cells.value[i] = factor * table.table[i];
        // Values 2 and 5 give a rise of 3, so a quarter into the cell reads 2.75. The last cell's
        // rise stays 0, as read() continues with slopeAbove from there.
        for (size_t i = 0; i < size_t(last); ++i)
            cells.rise[i] = cells.value[i + 1] - cells.value[i];
        cells.lastValue = cells.value[size_t(last)];
        // One coordinate step spans 1 / scale in x, hence the division.
        cells.slopeAbove = float(double(factor) * double(table.slopeAbove) / double(table.scale));
    };
    // The tube count and kg1Term go into the power cells alone, so the product of the two readings
    // in law() is the side's whole current.
    fill(power, tables.powerTable, float(tubesPerSide * double(tables.kg1Term)));
    fill(arctan, tables.arctanTable, 1.0f);
    invKp = tables.invKp;
    // Uses the scale and zero that fill() has just set, so the fills must come before it.
    powerOffset = power.scale * tables.mu + power.zero;
    plateScale = arctan.scale * tables.invKvb;
    arctanOffset = arctan.zero;
}

} // namespace QN::ZRB::FX::VN3
