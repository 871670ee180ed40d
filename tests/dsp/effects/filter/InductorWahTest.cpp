// The inductor-wah circuit's pedal law checked by hand on a tank that doubles its frequency.
#include "dsp/effects/filter/InductorWah.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(InductorWah, TheTrackTheLegsAndTheTravelShapeTheResonanceWhileHeelAndToeStayExact)
{
    // A linear track (t = x); the legs scale the share by (1 - t / 2) / (1 - t / 4).
    constexpr InductorWah circuit{.heel = {1000.0, 2.0, 0.0},
                                  .toe = {2000.0, 1.0, 10.0},
                                  .taper = 3.0,
                                  .feedbackRise = 0.0,
                                  .potLoad = 0.0,
                                  .feedbackDamping = 0.0,
                                  .gainWithQ = 0.0,
                                  .linearShare = 1.0,
                                  .legGain = -0.5,
                                  .legLoad = -0.25,
                                  .travelDamping = 0.2,
                                  .travelGainDb = 2.0};
    for (const double x : {0.0, 1.0})
    {
        const WahResonance end = circuit.at(x), expected = x == 0.0 ? circuit.heel : circuit.toe;
        EXPECT_NEAR(end.hz, expected.hz, 1e-9);
        EXPECT_NEAR(end.q, expected.q, 1e-12);
        EXPECT_NEAR(end.gainDb, expected.gainDb, 1e-12);
    }
    // Half way the share is 1/2 * (3/4) / (7/8) = 3/7, so f = 2000 / sqrt(1 + 3 * 3/7) = 500 sqrt 7.
    const WahResonance mid = circuit.at(0.5);
    const double u = std::sqrt(7.0) / 2.0; // w / w heel
    EXPECT_NEAR(mid.hz, 500.0 * std::sqrt(7.0), 1e-9);
    // 1/Q = a u + b / u + 0.2 x with a + b = 1/2 at the heel and 2 a + b / 2 = 1 - 0.2 at the toe.
    EXPECT_NEAR(1.0 / mid.q, 11.0 / 30.0 * u + 2.0 / 15.0 / u + 0.1, 1e-12);
    // Gain: 10 dB + n 20 log10(f / 2000) - 1 dB, n = (0 - 10 + 2) / (20 log10 1/2).
    EXPECT_NEAR(mid.gainDb, 10.0 + (-8.0 / std::log10(0.5)) * std::log10(u / 2.0) - 1.0, 1e-12);
}
