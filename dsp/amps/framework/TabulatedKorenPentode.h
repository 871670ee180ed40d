#pragma once

#include "dsp/blocks/filters/HermiteCurveTable.h"

#include <array>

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

    // The current at (plate, grid, screen) and its derivatives over them, in that order.
    [[gnu::always_inline]] void current(double p, double g, double s, double& f,
                                        std::array<double, 3>& gradient) const
    {
        if (p <= 0.0 || s <= 0.0) return;
        const double inverseScreen = 1.0 / s;
        const double x = g * inverseScreen;
        double gv, gs, sv, ss, pv, ps;
        if (!grid.read(x, gv, gs)) gridFactor(x, gv, gs);
        if (!screen.read(s, sv, ss)) screenFactor(s, sv, ss);
        if (!plate.read(p, pv, ps)) plateFactor(p, pv, ps);
        const double scale = 2.0 / constants.kg1;
        const double withPlate = scale * pv, withScreen = scale * sv;
        f = withScreen * gv * pv;
        gradient[0] = withScreen * gv * ps;
        gradient[1] = withScreen * gs * inverseScreen * pv;
        gradient[2] = withPlate * (ss * gv - sv * gs * x * inverseScreen);
    }

private:
    void gridFactor(double x, double& value, double& slope) const;
    void screenFactor(double screen, double& value, double& slope) const;
    void plateFactor(double plate, double& value, double& slope) const;

    Constants constants;
    TK::HermiteCurveTable<2048> grid;
    TK::HermiteCurveTable<1024> screen;
    TK::HermiteCurveTable<4096> plate;
};

} // namespace QN::ZRB::FX::VN3
