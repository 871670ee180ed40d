#include "dsp/amps/framework/RingingCurrentPrediction.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using QN::ZRB::FX::VN3::RingingCurrentPrediction;

// A quadratic trend with an alternation of any size on top is predicted exactly, each current on its own;
// from a restart the prediction holds the rest until the currents move.
TEST(RingingCurrentPrediction, ExactForAQuadraticTrendWithAnAlternationAndHoldsARest)
{
    const auto current = [](int t, int k)
    {
        const double alternation = (t % 2 == 0 ? 1.0 : -1.0) * (k == 0 ? 3e-4 : -2e-3);
        return 0.04 + 1e-4 * k + 2e-5 * t - 3e-7 * t * t + alternation;
    };
    RingingCurrentPrediction<double> prediction;
    prediction.restart({0.04, 0.05});
    EXPECT_EQ(prediction.next({0.04, 0.05}), (std::array<double, 2>{0.04, 0.05}));
    for (int t = 0; t < 3; ++t)
        prediction.next({current(t, 0), current(t, 1)});
    for (int t = 4; t < 40; ++t)
    {
        const auto start = prediction.next({current(t - 1, 0), current(t - 1, 1)});
        for (int k = 0; k < 2; ++k)
            EXPECT_NEAR(start[size_t(k)], current(t, k), 1e-12) << t << " " << k;
    }
}
