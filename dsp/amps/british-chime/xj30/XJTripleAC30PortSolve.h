#pragma once

#include <array>
#include <cmath>

namespace QN::ZRB::FX::VN3
{

// One side's tube current at its grid, plate and screen port voltages, with its slopes over the three.
struct XJSideCurrent
{
    double f = 0.0, grid = 0.0, plate = 0.0, screen = 0.0;
};

// The five port currents of the XJ 30's output stage for one sample, solved over the two tube currents
// alone. Currents: 0 the supply diode, 1 and 2 the grid diodes, 3 and 4 the sides' tubes; ports: 0 to 2
// across the diodes, then each side's plate and screen (3, 4 and 5, 6), its grid being its diode's port.
// Within one conduction pattern of the three piecewise-linear diodes, the diode currents and every port
// voltage are affine in the tube currents; the pattern's maps are made once per discretisation, so a
// trial costs three diode voltages, the pattern's check, six port voltages and the two sides' laws.
// Full Newton steps from a prediction of the tube currents while they lower the residual; a sample they
// do not settle is left to the owner's damped solve (solve returns false).
class XJTripleAC30PortSolve
{
public:
    static constexpr int ports = 7;
    static constexpr int currents = 5;
    using Voltages = std::array<double, ports>;
    using Currents = std::array<double, currents>;

    // The patterns' maps from the port matrix (v = vOpen + K i, rows of five currents) and the diodes'
    // series resistances.
    template <typename PortMatrix> void prepare(const PortMatrix& K, const std::array<double, 3>& resistance)
    {
        for (int r = 0; r < ports; ++r)
            for (int c = 0; c < currents; ++c)
                k[size_t(r)][size_t(c)] = K[r * currents + c];
        for (unsigned mask = 0; mask < 8; ++mask)
            designPattern(mask, resistance);
    }

    // The currents at open port voltages vOpen from the tube currents `start`, the diodes trying
    // `pattern` (updated) first; law(grid, plate, screen) gives a side's XJSideCurrent. Steps shorter
    // than `shortStep` end the solve without another reading of the laws. False when the steps stall.
    template <typename Law>
    [[gnu::always_inline]] bool solve(const Voltages& vOpen, const std::array<double, 2>& start,
                                      const std::array<double, 2>& shortStep, const std::array<double, 2>& tolerance,
                                      unsigned& pattern, const Law& law, Currents& i) const
    {
        constexpr int fullSteps = 4;
        Trial at = evaluate(vOpen, start, pattern, law);
        for (int step = 0; step < fullSteps; ++step)
        {
            const std::array<double, 2> move = newtonStep(at);
            if (!(std::isfinite(move[0]) && std::isfinite(move[1]))) break;
            const std::array<double, 2> next{at.tube[0] + move[0], at.tube[1] + move[1]};
            if (std::abs(move[0]) < shortStep[0] && std::abs(move[1]) < shortStep[1])
            {
                pattern = diodeCurrents(vOpen, next, at.pattern, i);
                return true;
            }
            const Trial trial = evaluate(vOpen, next, at.pattern, law);
            if (!(std::isfinite(trial.merit) && trial.merit < at.merit)) break;
            at = trial;
        }
        if (!(std::abs(at.residual[0]) < tolerance[0] && std::abs(at.residual[1]) < tolerance[1])) return false;
        pattern = diodeCurrents(vOpen, at.tube, at.pattern, i);
        return true;
    }

private:
    static constexpr std::array<std::array<int, 3>, 2> sidePorts{{{1, 3, 4}, {2, 5, 6}}}; // grid, plate, screen

    struct Pattern
    {
        bool solvable = false;
        std::array<std::array<double, 3>, 3> inverse{}; // diode currents from w, the no-diode-current voltages
        std::array<std::array<double, 3>, 3> across{};  // the diodes' port voltages from w
        std::array<std::array<double, 2>, ports> slope{}; // the port voltages over the tube currents
        std::array<std::array<double, 3>, ports> share{}; // the port voltages over w, through the diodes
    };

    struct Trial
    {
        std::array<double, 2> tube;
        unsigned pattern;
        std::array<XJSideCurrent, 2> law;
        std::array<double, 2> residual;
        double merit;
    };

    static bool conducts(unsigned mask, int d) { return (mask >> d & 1u) != 0; }

    void designPattern(unsigned mask, const std::array<double, 3>& resistance);

    // The diode voltages the tube currents leave without any diode current.
    [[gnu::always_inline]] std::array<double, 3> open(const Voltages& vOpen, const std::array<double, 2>& tube) const
    {
        std::array<double, 3> w;
#pragma GCC unroll 3
        for (int d = 0; d < 3; ++d)
            w[size_t(d)] = vOpen[size_t(d)] + k[size_t(d)][3] * tube[0] + k[size_t(d)][4] * tube[1];
        return w;
    }

    // Whether the diodes conduct as `mask` at w: each conducting one forward, each other one not.
    [[gnu::always_inline]] bool holds(unsigned mask, const std::array<double, 3>& w) const
    {
        const Pattern& p = patterns[mask];
        if (!p.solvable) return false;
#pragma GCC unroll 3
        for (int d = 0; d < 3; ++d)
        {
            const auto& row = p.across[size_t(d)];
            const double v = row[0] * w[0] + row[1] * w[1] + row[2] * w[2];
            if (conducts(mask, d) ? !(v > 0.0) : v > 0.0) return false;
        }
        return true;
    }

    // The conduction pattern at w: none while no diode is forward, else `preferred` when it holds, then
    // each diode alone, each pair, and all three as the last resort.
    [[gnu::always_inline]] unsigned patternAt(const std::array<double, 3>& w, unsigned preferred) const
    {
        if (w[0] <= 0.0 && w[1] <= 0.0 && w[2] <= 0.0) return 0;
        if (preferred != 0 && holds(preferred, w)) return preferred;
        constexpr unsigned order[6] = {1u, 2u, 4u, 3u, 5u, 6u};
        for (unsigned mask : order)
            if (holds(mask, w)) return mask;
        return patterns[7].solvable ? 7u : 0u;
    }

    // All five currents at the tube currents `tube`; returns their pattern.
    [[gnu::always_inline]] unsigned diodeCurrents(const Voltages& vOpen, const std::array<double, 2>& tube,
                                                  unsigned preferred, Currents& i) const
    {
        const std::array<double, 3> w = open(vOpen, tube);
        const unsigned mask = patternAt(w, preferred);
        const Pattern& p = patterns[mask];
        i[3] = tube[0];
        i[4] = tube[1];
        if (mask == 0)
        {
            i[0] = i[1] = i[2] = 0.0;
            return mask;
        }
#pragma GCC unroll 3
        for (int d = 0; d < 3; ++d)
            i[size_t(d)] = p.inverse[size_t(d)][0] * w[0] + p.inverse[size_t(d)][1] * w[1] +
                           p.inverse[size_t(d)][2] * w[2];
        return mask;
    }

    template <typename Law>
    [[gnu::always_inline]] Trial evaluate(const Voltages& vOpen, const std::array<double, 2>& tube, unsigned preferred,
                                          const Law& law) const
    {
        Trial t;
        t.tube = tube;
        const std::array<double, 3> w = open(vOpen, tube);
        t.pattern = patternAt(w, preferred);
        const Pattern& p = patterns[t.pattern];
#pragma GCC unroll 2
        for (int side = 0; side < 2; ++side)
        {
            std::array<double, 3> v;
#pragma GCC unroll 3
            for (int q = 0; q < 3; ++q)
            {
                const int r = sidePorts[size_t(side)][size_t(q)];
                const auto& row = k[size_t(r)];
                v[size_t(q)] = vOpen[size_t(r)] + row[3] * tube[0] + row[4] * tube[1];
                if (t.pattern != 0)
                {
                    const auto& through = p.share[size_t(r)];
                    v[size_t(q)] += through[0] * w[0] + through[1] * w[1] + through[2] * w[2];
                }
            }
            t.law[size_t(side)] = law(v[0], v[1], v[2]);
            t.residual[size_t(side)] = t.law[size_t(side)].f - tube[size_t(side)];
        }
        t.merit = 0.5 * (t.residual[1] * t.residual[1] + t.residual[0] * t.residual[0]);
        return t;
    }

    // The full Newton step of the tube currents from a trial, through its pattern's port slopes.
    [[gnu::always_inline]] std::array<double, 2> newtonStep(const Trial& t) const
    {
        const auto& slope = patterns[t.pattern].slope;
        std::array<std::array<double, 2>, 2> j{{{-1.0, 0.0}, {0.0, -1.0}}};
#pragma GCC unroll 2
        for (int a = 0; a < 2; ++a)
        {
            const auto& ports = sidePorts[size_t(a)];
            const XJSideCurrent& g = t.law[size_t(a)];
#pragma GCC unroll 2
            for (int b = 0; b < 2; ++b)
                j[size_t(a)][size_t(b)] += g.grid * slope[size_t(ports[0])][size_t(b)] +
                                           g.plate * slope[size_t(ports[1])][size_t(b)] +
                                           g.screen * slope[size_t(ports[2])][size_t(b)];
        }
        const double inverse = 1.0 / (j[0][0] * j[1][1] - j[0][1] * j[1][0]);
        const double r0 = t.residual[0], r1 = t.residual[1];
        return {(j[0][1] * r1 - j[1][1] * r0) * inverse, (j[1][0] * r0 - j[0][0] * r1) * inverse};
    }

    std::array<std::array<double, currents>, ports> k{};
    std::array<Pattern, 8> patterns{};
};

} // namespace QN::ZRB::FX::VN3
