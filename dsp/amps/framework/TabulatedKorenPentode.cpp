#include "dsp/amps/framework/TabulatedKorenPentode.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
// The table ranges: the grid-to-screen ratio from where the current is e^-30 of its knee to well past
// grid conduction, the screen and plate voltages over every supply of the stages.
constexpr double lowestRatio = -0.75, highestRatio = 1.25, lowestScreen = 8.0, highestScreen = 1032.0,
                 highestPlate = 2048.0;
} // namespace

TabulatedKorenPentode::TabulatedKorenPentode(const Constants& c)
    : constants(c), wideScale(2.0 / c.kg1), singleScale(float(wideScale)), wide(makeTables<double>()), single(makeTables<float>())
{
}

template <typename Real> TabulatedKorenPentode::Tables<Real> TabulatedKorenPentode::makeTables() const
{
    return {{lowestRatio, highestRatio, [this](double x, double& v, double& s) { gridFactor(x, v, s); }},
            {lowestScreen, highestScreen, [this](double x, double& v, double& s) { screenFactor(x, v, s); }},
            {0.0, highestPlate, [this](double x, double& v, double& s) { plateFactor(x, v, s); }}};
}

void TabulatedKorenPentode::gridFactor(double x, double& value, double& slope) const
{
    const double z = constants.kp * (1.0 / constants.mu + x);
    const double ez = std::exp(std::min(z, 30.0));
    const double softplus = z > 30.0 ? z : std::log1p(ez);
    const double e = softplus / constants.kp;
    value = std::pow(e, constants.exponent);
    slope = e > 0.0 ? constants.exponent * value / e * (ez / (1.0 + ez)) : 0.0;
}

void TabulatedKorenPentode::screenFactor(double s, double& value, double& slope) const
{
    value = std::pow(s, constants.exponent);
    slope = constants.exponent * value / s;
}

void TabulatedKorenPentode::plateFactor(double p, double& value, double& slope) const
{
    const double ratio = p / constants.kvb;
    value = std::atan(ratio);
    slope = 1.0 / (constants.kvb * (1.0 + ratio * ratio));
}

} // namespace QN::ZRB::FX::VN3
