#pragma once

#include "dsp/blocks/filters/HermiteCurveTable.h"

#include <array>
#include <type_traits>

namespace QN::ZRB::FX::VN3
{

// The pentode law after Koren with its gradient, read from tables: the law is
// (2 / kg1) screen^ex g(grid / screen) atan(plate / kvb) with g(x) = (log(1 + e^(kp (1/mu + x))) / kp)^ex,
// a product of three functions of one variable each, so three one-dimensional tables of value and slope
// give the current and its three partial derivatives. Outside a table's range the factor is computed.
// Zero, with a zero gradient, unless plate and screen are positive.
class TabulatedKorenPentode
{
public:
    // Eight single-precision lanes, the reads of currentPair side by side.
    using Lanes = float __attribute__((vector_size(32)));

    struct Constants
    {
        double kp, mu, kvb, kg1, exponent;
    };

    explicit TabulatedKorenPentode(const Constants& constants);

    // The current at (plate, grid, screen) and its derivatives over them, in that order, in double or in
    // single precision (each from tables of its own precision, one read of each).
    template <typename Real>
    [[gnu::always_inline]] void current(Real p, Real g, Real s, Real& f, std::array<Real, 3>& gradient) const
    {
        if (p <= Real(0) || s <= Real(0)) return;
        const Real inverseScreen = Real(1) / s;
        Real sv, ss;
        screenAt(s, sv, ss);
        atScreen(p, g, inverseScreen, sv, ss, f, gradient);
    }

    // Two tubes whose screens sit at one voltage s, tube t at (plate[t], grid[t]): current() for each, the
    // screen's factor read once. Tubes that do not conduct are not written.
    template <typename Real>
    [[gnu::always_inline]] void
    currentsAtScreen(const std::array<Real, 2>& plate, const std::array<Real, 2>& grid, Real s,
                     std::array<Real, 2>& f, std::array<std::array<Real, 3>, 2>& gradient) const
    {
        if (s <= Real(0)) return;
        const Real inverseScreen = Real(1) / s;
        Real sv, ss;
        screenAt(s, sv, ss);
#pragma GCC unroll 2
        for (size_t k = 0; k < 2; ++k)
            if (plate[k] > Real(0)) atScreen(plate[k], grid[k], inverseScreen, sv, ss, f[k], gradient[k]);
    }

    // Two tubes at once in single precision, each at (plate, grid, screen) (tube A then tube B in
    // `ports`): their six table reads side by side in vector lanes, the rest as current() does. False
    // (nothing written) when a tube is cut off or a read falls outside its table; the owner then reads the
    // tubes one by one.
    [[gnu::always_inline]] bool currentPair(const std::array<float, 6>& ports, std::array<float, 2>& f,
                                            std::array<std::array<float, 3>, 2>& gradient) const
    {
        using Indices = int __attribute__((vector_size(32)));
        const float pA = ports[0], gA = ports[1], sA = ports[2], pB = ports[3], gB = ports[4], sB = ports[5];
        if (!(pA > 0.0f && sA > 0.0f && pB > 0.0f && sB > 0.0f)) return false;
        const float inverseA = 1.0f / sA, inverseB = 1.0f / sB;
        const float xA = gA * inverseA, xB = gB * inverseB;
        const Tables<float>& t = single;
        // Lanes: grid ratio, screen, plate, the grid ratio again (filler), then the same for tube B.
        const Lanes x{xA, sA, pA, xA, xB, sB, pB, xB};
        const Lanes lo{t.grid.start(), t.screen.start(), t.plate.start(), t.grid.start(),
                       t.grid.start(), t.screen.start(), t.plate.start(), t.grid.start()};
        const Lanes inverseStep{t.grid.inverseSpacing(), t.screen.inverseSpacing(), t.plate.inverseSpacing(),
                                t.grid.inverseSpacing(), t.grid.inverseSpacing(), t.screen.inverseSpacing(),
                                t.plate.inverseSpacing(), t.grid.inverseSpacing()};
        constexpr float gridEnd = float(GridTable<float>::intervals),
                        screenEnd = float(ScreenTable<float>::intervals),
                        plateEnd = float(PlateTable<float>::intervals);
        const Lanes end{gridEnd, screenEnd, plateEnd, gridEnd, gridEnd, screenEnd, plateEnd, gridEnd};
        const Lanes position = (x - lo) * inverseStep;
        if (!allInside((position >= 0.0f) & (position < end))) return false;
        const Indices k = __builtin_convertvector(position, Indices);
        const Lanes u = position - __builtin_convertvector(k, Lanes);
        Lanes r0, r1, r2;
        joined(t.grid.cell(k[0]), t.grid.cell(k[4]), r0);
        joined(t.screen.cell(k[1]), t.screen.cell(k[5]), r1);
        joined(t.plate.cell(k[2]), t.plate.cell(k[6]), r2);
        // The filler lanes read the grid ratio's cells again.
        Lanes c0, c1, c2, c3;
        transposed(r0, r1, r2, r0, c0, c1, c2, c3);
        const Lanes value = c0 + u * (c1 + u * (c2 + u * c3));
        const Lanes slope = (c1 + u * (2.0f * c2 + 3.0f * u * c3)) * inverseStep;
        combine<float>({value[0], value[1], value[2]}, {slope[0], slope[1], slope[2]}, xA, inverseA, f[0],
                       gradient[0]);
        combine<float>({value[4], value[5], value[6]}, {slope[4], slope[5], slope[6]}, xB, inverseB, f[1],
                       gradient[1]);
        return true;
    }

private:
    // The screen's factor and its slope at s.
    template <typename Real> [[gnu::always_inline]] void screenAt(Real s, Real& sv, Real& ss) const
    {
        if (!tables<Real>().screen.read(s, sv, ss)) factor(&TabulatedKorenPentode::screenFactor, s, sv, ss);
    }
    // A conducting tube at (p, g) with its screen's factor (sv, ss) at 1 / inverseScreen: current().
    template <typename Real>
    [[gnu::always_inline]] void atScreen(Real p, Real g, Real inverseScreen, Real sv, Real ss, Real& f,
                                         std::array<Real, 3>& gradient) const
    {
        const Real x = g * inverseScreen;
        Real gv, gs, pv, ps;
        const Tables<Real>& t = tables<Real>();
        if (!t.grid.read(x, gv, gs)) factor(&TabulatedKorenPentode::gridFactor, x, gv, gs);
        if (!t.plate.read(p, pv, ps)) factor(&TabulatedKorenPentode::plateFactor, p, pv, ps);
        combine<Real>({gv, sv, pv}, {gs, ss, ps}, x, inverseScreen, f, gradient);
    }

    template <typename Real> using GridTable = TK::HermiteCurveTable<2048, Real>;
    template <typename Real> using ScreenTable = TK::HermiteCurveTable<1024, Real>;
    template <typename Real> using PlateTable = TK::HermiteCurveTable<4096, Real>;

public:
    // The pieces of currentPair, for other readers of the same law side by side.

    // Whether every lane of a comparison holds.
    template <typename Mask> [[gnu::always_inline]] static bool allInside(const Mask& inside)
    {
        const auto half = __builtin_shufflevector(inside, inside, 0, 1, 2, 3) &
                          __builtin_shufflevector(inside, inside, 4, 5, 6, 7);
        const auto quarter = __builtin_shufflevector(half, half, 0, 1) & __builtin_shufflevector(half, half, 2, 3);
        return (quarter[0] & quarter[1]) != 0;
    }

    // Four vectors of two cells each (the rows) as the cells' four coefficients in four vectors, lane by
    // lane (a 4 x 4 transpose in each half).
    [[gnu::always_inline]] static void transposed(const Lanes& r0, const Lanes& r1, const Lanes& r2,
                                                  const Lanes& r3, Lanes& c0, Lanes& c1, Lanes& c2, Lanes& c3)
    {
        const Lanes t0 = __builtin_shufflevector(r0, r1, 0, 8, 1, 9, 4, 12, 5, 13);
        const Lanes t1 = __builtin_shufflevector(r0, r1, 2, 10, 3, 11, 6, 14, 7, 15);
        const Lanes t2 = __builtin_shufflevector(r2, r3, 0, 8, 1, 9, 4, 12, 5, 13);
        const Lanes t3 = __builtin_shufflevector(r2, r3, 2, 10, 3, 11, 6, 14, 7, 15);
        c0 = __builtin_shufflevector(t0, t2, 0, 1, 8, 9, 4, 5, 12, 13);
        c1 = __builtin_shufflevector(t0, t2, 2, 3, 10, 11, 6, 7, 14, 15);
        c2 = __builtin_shufflevector(t1, t3, 0, 1, 8, 9, 4, 5, 12, 13);
        c3 = __builtin_shufflevector(t1, t3, 2, 3, 10, 11, 6, 7, 14, 15);
    }

    // Two cells of four coefficients as the halves of one vector.
    [[gnu::always_inline]] static void joined(const std::array<float, 4>& low, const std::array<float, 4>& high,
                                              Lanes& both)
    {
        using Half = float __attribute__((vector_size(16)));
        Half a, b;
        __builtin_memcpy(&a, low.data(), sizeof(a));
        __builtin_memcpy(&b, high.data(), sizeof(b));
        both = __builtin_shufflevector(a, b, 0, 1, 2, 3, 4, 5, 6, 7);
    }

    // The current and its gradient from the three factors' values and slopes (grid, screen, plate), at the
    // grid-to-screen ratio x.
    template <typename Real>
    [[gnu::always_inline]] void combine(const std::array<Real, 3>& value, const std::array<Real, 3>& slope, Real x,
                                        Real inverseScreen, Real& f, std::array<Real, 3>& gradient) const
    {
        const Real gv = value[0], sv = value[1], pv = value[2];
        const Real gs = slope[0], ss = slope[1], ps = slope[2];
        const Real scale = currentScale<Real>();
        const Real withPlate = scale * pv, withScreen = scale * sv;
        f = withScreen * gv * pv;
        gradient[0] = withScreen * gv * ps;
        gradient[1] = withScreen * gs * inverseScreen * pv;
        gradient[2] = withPlate * (ss * gv - sv * gs * x * inverseScreen);
    }

    // The factors themselves, in double: value and slope at x.
    void gridFactor(double x, double& value, double& slope) const;
    void screenFactor(double screen, double& value, double& slope) const;
    void plateFactor(double plate, double& value, double& slope) const;

private:
    template <typename Real> struct Tables
    {
        GridTable<Real> grid;
        ScreenTable<Real> screen;
        PlateTable<Real> plate;
    };

    template <typename Real> Tables<Real> makeTables() const;

    template <typename Real> const Tables<Real>& tables() const
    {
        if constexpr (std::is_same_v<Real, float>)
            return single;
        else
            return wide;
    }

    // A factor outside its table, computed in double.
    template <typename Real>
    void factor(void (TabulatedKorenPentode::*law)(double, double&, double&) const, Real x, Real& value,
                Real& slope) const
    {
        double v = 0.0, s = 0.0;
        (this->*law)(double(x), v, s);
        value = Real(v);
        slope = Real(s);
    }

    // 2 / kg1, the current's factor, in each precision (divided once, not at every read).
    template <typename Real> Real currentScale() const
    {
        if constexpr (std::is_same_v<Real, float>)
            return singleScale;
        else
            return wideScale;
    }

    Constants constants;
    double wideScale;
    float singleScale;
    Tables<double> wide;
    Tables<float> single;
};

} // namespace QN::ZRB::FX::VN3
