#pragma once

#include "dsp/amps/framework/PushPullCircuitSolver.h"
#include "dsp/blocks/filters/TubeCurveTables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace QN::ZRB::FX::VN3
{

// The common path of the tube power amp's per-sample solve, in single precision: with the diodes held in
// one conduction pattern every port voltage is affine in the two plate currents, v = base(p) + slope j,
// and so are the points at which each side reads its pentode law's two tables (the power table at
// E = screen / a + grid + b, the arctangent table at plate / kvb): Newton on the laws runs on those table
// coordinates directly, each side's current and its slopes over both plate currents from two reads. The
// ports are those of the amp's circuit: the three diodes' voltages and currents at index 0 to 2 (the
// supply, the grids), the plate currents at 3 and 4, each side's plate, screen and grid voltage at (3, 4, 1)
// and (5, 6, 2). The owner hands solve() the ports' open values with each side's plate and screen ports
// replaced by the points at which that side reads its two tables (coordinates(), an affine map of the
// port voltages; voltages() undoes it), so that no arithmetic lies between the linear step and the tables.
// solve() runs Newton from a prediction of the plate currents and accepts the result only when the pattern
// holds there (each conducting diode forward, each other one reverse); otherwise, or when Newton does not
// settle within a few full steps, it reports failure and the owner solves the sample the general way.
class TubePairSolver
{
public:
    static constexpr int ports = 7;
    // The inverse Newton step of the last evaluation, row by row (-(J - 1)^-1 of the residual's Jacobian):
    // the next sample's first step goes through it, so that the step does not wait for this sample's
    // inverse. NaN where there is none (at a rest or after a change of pattern): the step then is Newton's.
    using Chord = std::array<float, 4>;
    static constexpr Chord noChord{NAN, NAN, NAN, NAN};

    // The pentode law of n tubes per side from its tables (which must outlive the solver's use); then
    // prepare().
    void setLaw(const TK::TubeCurveTables& tables, double tubesPerSide);
    // The patterns' affine maps from the general solver's diode patterns (prepared on the port matrix K
    // of v = p + K i, ports rows of five currents).
    void prepare(const PushPullCircuitSolver<ports>& solver, const std::array<double, ports * 5>& K);

    // The solve's port values as weight[q] v + offset[q] of the port voltages v: the diodes' voltages
    // (ports 0 to 2) kept, ports 3 to 6 replaced by side 0's arctangent and power table coordinates and
    // then side 1's. Set by setLaw.
    struct Coordinates
    {
        std::array<std::array<double, ports>, ports> weight;
        std::array<double, ports> offset;
    };
    Coordinates coordinates() const;
    // The port voltages of the solve's port values.
    std::array<double, ports> voltages(const std::array<float, ports>& values) const;

    // The five port currents at open port values p (see coordinates) with the diodes in `pattern`, Newton on
    // the tubes from `start`: full steps while the merit falls, a step shorter than `shortStep` for both
    // tubes taken without evaluating the laws again. The first step is tried through `chord`, the last
    // sample's inverse, and taken when it is that short; `chord` then holds this sample's last inverse.
    // True when it settles and the pattern holds. `conducting` is a mask that holds the pattern's
    // conducting diodes (the pattern itself, or all three): the open voltages of the others weigh
    // nothing in the pattern's maps and are left out.
    template <unsigned conducting>
    [[gnu::always_inline]] bool solve(const std::array<float, ports>& p, const std::array<float, 2>& start,
                                      float shortStep, unsigned pattern, Chord& chord,
                                      std::array<float, 5>& currents) const
    {
        constexpr int fullSteps = 4;
        const Pattern& at = patterns[pattern & 7u];
        if (!at.solvable) return false;
        const float open[3] = {p[0], p[1], p[2]};
        // Each side's table coordinates at no plate current.
        float powerAt[2], arctanAt[2];
#pragma GCC unroll 2
        for (int side = 0; side < 2; ++side)
        {
            arctanAt[side] = p[size_t(3 + 2 * side)];
            powerAt[side] = p[size_t(4 + 2 * side)];
            if constexpr (conducting != 0)
            {
                powerAt[side] += dotOver<conducting>(at.powerFromOpen[size_t(side)], open);
                arctanAt[side] += dotOver<conducting>(at.arctanFromOpen[size_t(side)], open);
            }
        }
        float j0 = start[0], j1 = start[1];
        // Each side's table coordinates at (j0, j1), the currents' part first: the start is known before
        // the open voltages. They are placed before each step for the next, so that the first step reads
        // the open values as they come, while later steps, which are rare, keep them where they may.
        float powerX[2], arctanX[2];
        const auto place = [&]
        {
#pragma GCC unroll 2
            for (int side = 0; side < 2; ++side)
            {
                const auto& ps = at.powerSlope[size_t(side)];
                const auto& as = at.arctanSlope[size_t(side)];
                powerX[side] = powerAt[side] + (ps[0] * j0 + ps[1] * j1);
                arctanX[side] = arctanAt[side] + (as[0] * j0 + as[1] * j1);
            }
        };
        place();
        float merit = INFINITY;
        for (int step = 0; step < fullSteps; ++step)
        {
            float f[2], jac[2][2];
#pragma GCC unroll 2
            for (int side = 0; side < 2; ++side)
            {
                const auto& ps = at.powerSlope[size_t(side)];
                const auto& as = at.arctanSlope[size_t(side)];
                Reading e, a;
                f[side] = law(powerX[side], arctanX[side], e, a);
                // The residual's slopes: the law's less 1 on the diagonal, taken off first. Each table's
                // slope meets the pattern's before the other table's value, which comes later.
                const int other = 1 - side;
                jac[side][side] =
                    a.value * (e.slope * ps[size_t(side)]) - 1.0f + e.value * (a.slope * as[size_t(side)]);
                jac[side][other] =
                    a.value * (e.slope * ps[size_t(other)]) + e.value * (a.slope * as[size_t(other)]);
            }
            const float r0 = f[0] - j0, r1 = f[1] - j1;
            const float trialMerit = r0 * r0 + r1 * r1;
            if (!(trialMerit < merit)) return false; // also a merit that is not a number
            merit = trialMerit;
            const float det = jac[0][0] * jac[1][1] - jac[0][1] * jac[1][0];
            const Chord last = chord;
            const float reciprocal = 1.0f / det;
            chord = {-jac[1][1] * reciprocal, jac[0][1] * reciprocal, jac[1][0] * reciprocal,
                     -jac[0][0] * reciprocal};
            if (step == 0)
            {
                // The first step through the last sample's inverse, which waits for no division.
                const float c0 = last[0] * r0 + last[1] * r1, c1 = last[2] * r0 + last[3] * r1;
                if (std::abs(c0) < shortStep && std::abs(c1) < shortStep)
                    return holds<conducting>(at, pattern, open, j0 + c0, j1 + c1, currents);
            }
            const float d0 = chord[0] * r0 + chord[1] * r1, d1 = chord[2] * r0 + chord[3] * r1;
            j0 += d0;
            j1 += d1;
            // A step that is not a number fails here and at the next merit.
            if (std::abs(d0) < shortStep && std::abs(d1) < shortStep)
                return holds<conducting>(at, pattern, open, j0, j1, currents);
            place();
        }
        return false;
    }

private:
    // A pattern's maps: each side's table coordinates over the diodes' open voltages and over the plate
    // currents; the diodes' voltages and currents likewise.
    struct Pattern
    {
        bool solvable = false;
        std::array<std::array<float, 3>, 2> powerFromOpen{}, arctanFromOpen{};
        std::array<std::array<float, 2>, 2> powerSlope{}, arctanSlope{};
        std::array<std::array<float, 3>, 3> diodeFromOpen{};
        std::array<std::array<float, 2>, 3> diodeSlope{};
        std::array<std::array<float, 3>, 3> currentFromOpen{};
        std::array<std::array<float, 2>, 3> currentSlope{};
    };
    // A table's cells as the solve reads them, its values times a factor: the coordinate is (x - xMin) scale.
    struct Cells
    {
        const TK::TransferCurveTable* table = nullptr;
        float factor = 1.0f;
        float scale = 0.0f;
        float zero = 0.0f;                   // the coordinate of x = 0
        float last = 0.0f, lastValue = 0.0f; // the last cell's coordinate and value
        float slopeAbove = 0.0f;             // the slope over the coordinate beyond the last cell
        // Each cell's value and rise, so that a reading's slope comes with its value rather than after it.
        std::array<float, TK::TubeCurveTables::tableSize> value{}, rise{};
    };

    static constexpr int tubePorts[6] = {3, 4, 1, 5, 6, 2}; // plate, screen and grid of each side

    // The row's products with x summed over the lanes in `mask`: with all three, the full product; the
    // lanes left out hold 0 in the rows this is used on, so the sum is the same.
    template <unsigned mask>
    [[gnu::always_inline]] static float dotOver(const std::array<float, 3>& row, const float* x)
    {
        if constexpr (mask == 7u) return row[0] * x[0] + row[1] * x[1] + row[2] * x[2];
        float sum = 0.0f;
#pragma GCC unroll 3
        for (int e = 0; e < 3; ++e)
            if ((mask >> e & 1u) != 0) sum += row[size_t(e)] * x[e];
        return sum;
    }

    // Whether the pattern holds at plate currents (j0, j1); if so the five currents are written (a diode
    // outside `conducting` carries none).
    template <unsigned conducting>
    [[gnu::always_inline]] static bool holds(const Pattern& at, unsigned pattern, const float* open, float j0,
                                             float j1, std::array<float, 5>& currents)
    {
#pragma GCC unroll 3
        for (int d = 0; d < 3; ++d)
        {
            const auto& s = at.diodeSlope[size_t(d)];
            float v = open[d] + s[0] * j0 + s[1] * j1;
            if constexpr (conducting != 0) v += dotOver<conducting>(at.diodeFromOpen[size_t(d)], open);
            if ((pattern >> d & 1u) != 0 ? !(v > 0.0f) : v > 0.0f) return false;
        }
#pragma GCC unroll 3
        for (int d = 0; d < 3; ++d)
        {
            const auto& s = at.currentSlope[size_t(d)];
            currents[size_t(d)] =
                (conducting >> d & 1u) == 0
                    ? 0.0f
                    : dotOver<conducting>(at.currentFromOpen[size_t(d)], open) + s[0] * j0 + s[1] * j1;
        }
        currents[3] = j0;
        currents[4] = j1;
        return true;
    }

    // A table's value at a coordinate and its slope over the coordinate.
    struct Reading
    {
        float value = 0.0f, slope = 0.0f;
    };
    // A side's current I = n 2/(pi kg1) E^ex atan(plate / kvb) at the coordinates of E and of the plate
    // voltage in their tables, with the two tables' readings (e and a); zero, and readings of zero, when the
    // plate or E is not positive. The power table's cells hold n 2/(pi kg1) E^ex.
    [[gnu::always_inline]] float law(float powerAt, float arctanAt, Reading& e, Reading& a) const
    {
        e = a = Reading{};
        if (!(arctanAt > arctan.zero && powerAt > power.zero)) return 0.0f;
        e.value = read(power, powerAt, e.slope);
        a.value = read(arctan, arctanAt, a.slope);
        return e.value * a.value;
    }

    // A table's value and its slope over the coordinate at coordinate t; beyond the last cell on the
    // table's straight continuation (which plates and supplies at their highest reach), below the range
    // through the table's own reading.
    [[gnu::always_inline]] static float read(const Cells& cells, float t, float& slope)
    {
        const TK::TransferCurveTable& table = *cells.table;
        if (t >= 0.0f && t < cells.last)
        {
            // The cell's start as a float straight from t (the same as from the index), off the index's
            // conversions.
            const auto i = int32_t(t);
            slope = cells.rise[size_t(i)];
            return cells.value[size_t(i)] + (t - std::trunc(t)) * slope;
        }
        if (t >= cells.last)
        {
            constexpr float largest = 3.0e38f; // a slope of 0 times an infinite distance stays 0
            slope = cells.slopeAbove;
            return cells.lastValue + cells.slopeAbove * std::min(t - cells.last, largest);
        }
        double wide = 0.0;
        const float value = float(table.lookupWithSlope(double(t / cells.scale) + double(table.xMin), wide));
        slope = cells.factor * float(wide) / cells.scale;
        return cells.factor * value;
    }

    std::array<Pattern, 8> patterns{};
    Cells power, arctan;
    float invKp = 0.0f, powerOffset = 0.0f; // E's coordinate: power.scale (screen invKp + grid) + powerOffset
    float plateScale = 0.0f, arctanOffset = 0.0f; // the plate's: plateScale plate + arctanOffset
};

} // namespace QN::ZRB::FX::VN3
