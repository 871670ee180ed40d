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
        const Real x = g * inverseScreen;
        Real gv, gs, sv, ss, pv, ps;
        const Tables<Real>& t = tables<Real>();
        if (!t.grid.read(x, gv, gs)) factor(&TabulatedKorenPentode::gridFactor, x, gv, gs);
        if (!t.screen.read(s, sv, ss)) factor(&TabulatedKorenPentode::screenFactor, s, sv, ss);
        if (!t.plate.read(p, pv, ps)) factor(&TabulatedKorenPentode::plateFactor, p, pv, ps);
        const Real scale = Real(2.0 / constants.kg1);
        const Real withPlate = scale * pv, withScreen = scale * sv;
        f = withScreen * gv * pv;
        gradient[0] = withScreen * gv * ps;
        gradient[1] = withScreen * gs * inverseScreen * pv;
        gradient[2] = withPlate * (ss * gv - sv * gs * x * inverseScreen);
    }

private:
    template <typename Real> struct Tables
    {
        TK::HermiteCurveTable<2048, Real> grid;
        TK::HermiteCurveTable<1024, Real> screen;
        TK::HermiteCurveTable<4096, Real> plate;
    };

    void gridFactor(double x, double& value, double& slope) const;
    void screenFactor(double screen, double& value, double& slope) const;
    void plateFactor(double plate, double& value, double& slope) const;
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

    Constants constants;
    Tables<double> wide;
    Tables<float> single;
};

} // namespace QN::ZRB::FX::VN3
