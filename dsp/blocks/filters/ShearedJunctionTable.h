#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace QN::ZRB::TK
{

// The current of an exponential junction, i(w) = Is (e^{w/Vt} - 1), in series with a resistance r, as a
// function of the voltage across both, c = w + r i(w): tabulated at Points evenly spaced c between two
// ends, each cell a cubic through its ends' currents and slopes (di/dc = i'/(1 + r i'), exact at the
// points), so that a read is an index and three multiply-adds, no exponential and no iteration. The
// cubic's error is under 1e-7 of the current for points 2 mV apart, as i varies by e per Vt. Built in
// place, without allocating.
template <int Points> class ShearedJunctionTable
{
public:
    static_assert(Points >= 2);

    // The table over c in [from, to] of the junction (saturation current, 1/Vt) behind resistance r > 0.
    void build(double saturation, double inverseThermalVoltage, double resistance, double from, double to)
    {
        lo = from;
        hi = to;
        scale = double(Points - 1) / (to - from);
        start = from * scale;
        const double spacing = 1.0 / scale;
        double i0 = 0.0, d0 = 0.0;
        for (int k = 0; k < Points; ++k)
        {
            const double c = from + spacing * k;
            const double w = solve(c, saturation, inverseThermalVoltage, resistance);
            const double e = std::exp(w * inverseThermalVoltage);
            const double i = saturation * (e - 1.0);
            const double g = saturation * inverseThermalVoltage * e;
            const double d = spacing * g / (1.0 + resistance * g); // di/dc over one cell
            if (k > 0)
                cells[size_t(k - 1)] = {i0, d0, 3.0 * (i - i0) - 2.0 * d0 - d, 2.0 * (i0 - i) + d0 + d};
            i0 = i;
            d0 = d;
        }
        cells[Points - 1] = {i0, 0.0, 0.0, 0.0}; // read only where c rounds onto the upper end
    }

    // Whether c lies strictly between the table's ends (false for NaN).
    [[gnu::always_inline]] bool covers(double c) const { return c > lo && c < hi; }

    // The current at a c the table covers.
    // The position on the grid is one multiply-add from c, and the cubic's two halves are worked out
    // side by side and joined by the square of the fraction: a read is on its caller's chain.
    [[gnu::always_inline]] double readInside(double c) const
    {
        const double t = c * scale - start;
        const auto k = int32_t(t);
        const double u = t - double(k);
        const Cell& cell = cells[size_t(k)];
        return (cell.i + u * cell.d) + (u * u) * (cell.a + u * cell.b);
    }

private:
    // A cell's cubic in its fraction u: i + u (d + u (a + u b)).
    struct Cell
    {
        double i, d, a, b;
    };

    // The junction voltage w with w + r i(w) = c, by Newton from above: the left side rises and bends
    // upward in w, so the iterates fall monotonically onto the root. Both w <= c + r Is (as i > -Is) and,
    // for c > 0, w <= Vt ln(1 + c / (r Is)) (as r i < c) bound it from above.
    static double solve(double c, double saturation, double inverseThermalVoltage, double resistance)
    {
        double w = c + resistance * saturation;
        if (c > 0.0) w = std::min(w, std::log1p(c / (resistance * saturation)) / inverseThermalVoltage);
        for (int n = 0; n < 200; ++n)
        {
            const double e = std::exp(w * inverseThermalVoltage);
            const double residual = w + resistance * saturation * (e - 1.0) - c;
            const double step = residual / (1.0 + resistance * saturation * inverseThermalVoltage * e);
            w -= step;
            if (!(std::abs(step) > 1e-15 * std::max(1.0, std::abs(w)))) break;
        }
        return w;
    }

    std::array<Cell, size_t(Points)> cells{};
    double lo = 0.0, hi = 0.0, scale = 0.0, start = 0.0; // start = lo scale
};

} // namespace QN::ZRB::TK
