/*
 * Builds the equaliser's continuous matrices from the slider values, with each band's capacitor
 * voltage and branch current as a pair of states. It overwrites the whole system, so the caller
 * must discretise again afterwards.
 */
#include "dsp/amps/high-gain/lorvik/LorvikGraphicEq.h"

#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr double perFarad[5] = {303030.30303030304, 2127659.574468085, 4545454.545454545, 6666666.666666667,
                                30303030.303030305};
constexpr double perHenry[5] = {1.0, 2.564102564102564, 4.545454545454546, 14.705882352941176, 30.3030303030303};
constexpr double seriesOhms[5] = {3770.0, 3770.0, 3770.0, 4300.0, 4300.0};
} // namespace

double lorvikEqPosition(double slider)
{
    const double d = 2.0 * slider - 1.0;
    // Slider 0.55 gives d = 0.1 and 0.1^0.1 = 0.794, so p is already 0.897.
    return 0.5 + 0.5 * (d < 0.0 ? -1.0 : 1.0) * std::pow(std::abs(d), 0.1);
}

void writeLorvikGraphicEq(TK::StateSpaceFilter10d& eq, const std::array<float, 5>& sliders)
{
    std::array<double, 5> p{}, coupling{};
    for (size_t k = 0; k < 5; ++k)
    {
        p[k] = lorvikEqPosition(sliders[k]);
        coupling[k] = 3300.0 * (1.0 - p[k]);
    }
    eq.clearSystem();
    for (int k = 0; k < 5; ++k)
    {
        const size_t band = size_t(k);
        eq.a(k, k + 5) = perFarad[band];
        eq.a(k + 5, k) = -perHenry[band];
        for (int j = 0; j < 5; ++j)
            eq.a(k + 5, j + 5) = j == k ? -(seriesOhms[band] + 46700.0 * p[band] - 50000.0 * p[band] * p[band]) *
                                              perHenry[band]
                                        : -coupling[size_t(j)] * perHenry[band];
        eq.b(k + 5) = perHenry[band];
        // Zero at p = 0.5, so a centred band adds nothing to the direct path; the ends give -3300
        // and +3300.
        eq.c(k + 5) = 6600.0 * p[band] - 3300.0;
    }
    eq.d() = 1.0;
}

} // namespace QN::ZRB::FX::VN3
