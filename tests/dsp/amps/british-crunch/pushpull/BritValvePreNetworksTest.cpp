#include "dsp/amps/british-crunch/pushpull/BritValvePreNetworks.h"

#include "tests/dsp/amps/framework/ContinuousResponse.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace QN::ZRB::FX::VN3;

namespace
{
double db(double ratio)
{
    return 20.0 * std::log10(ratio);
}
} // namespace

TEST(BritValvePreNetworks, TheLadderPlacesEachStep)
{
    const double positions[13] = {0, 0.007, 0.016, 0.032, 0.061, 0.138, 0.5, 0.862, 0.939, 0.968, 0.984, 0.993, 1};
    for (int step = -6; step <= 6; ++step)
        EXPECT_NEAR(ladderPosition(step), positions[step + 6], 1e-12) << step;
}

// The clipping element passes its printed currents: "about" 1e-7 A and 4e-6 A (to the digit printed),
// 0.6196 A at the end of its range, 0 at 0 and odd.
TEST(BritValvePreNetworks, TheClippingElementPassesItsPrintedCurrents)
{
    struct Point
    {
        double v, i, relative;
    };
    const Point points[] = {{0.5, 1.0e-7, 0.05}, {1.0, 4.0e-6, 0.05}, {2.7, 0.6196, 1e-4}};
    for (const Point& p : points)
    {
        EXPECT_NEAR(clippingCurrent(p.v), p.i, p.relative * p.i) << p.v;
        EXPECT_EQ(clippingCurrent(-p.v), -clippingCurrent(p.v)) << p.v;
    }
    EXPECT_EQ(clippingCurrent(0.0), 0.0);
}

// The equaliser's branches are fitted to its printed gains (one decimal): every entry within 1 dB, under
// the level difference a listener tells apart; flat to 0.05 dB with every step at 0; opposite steps give
// the mirror image.
TEST(BritValvePreNetworks, TheToneNetworkMeetsItsCheckValuesAndMirrorsForCuts)
{
    struct Row
    {
        std::array<int, 4> steps;
        double gains[7]; // dB at 50, 100, 400 Hz, 1, 3, 6, 10 kHz
    };
    const Row rows[] = {
        {{0, 0, 0, 0}, {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}},      {{6, 0, 0, 0}, {10.4, 8.6, -2.2, -0.6, -0.1, 0.0, 0.0}},
        {{0, 6, 0, 0}, {0.0, 0.2, 3.8, 6.6, 0.7, 0.1, 0.1}},      {{0, 0, 6, 0}, {0.0, 0.0, 0.5, 1.5, 4.4, 5.1, 4.9}},
        {{0, 0, 0, 6}, {0.0, 0.0, -0.3, -1.1, 3.1, 5.9, 6.8}},    {{6, 6, 6, 6}, {10.4, 8.4, 1.7, 6.1, 6.5, 9.2, 9.8}},
    };
    const double hz[7] = {50.0, 100.0, 400.0, 1000.0, 3000.0, 6000.0, 10000.0};
    for (const Row& row : rows)
    {
        const bool flat = row.steps == std::array<int, 4>{};
        std::array<int, 4> cut;
        for (size_t k = 0; k < 4; ++k)
            cut[k] = -row.steps[k];
        const auto boost = britValvePreToneNetwork(row.steps), mirror = britValvePreToneNetwork(cut);
        for (int k = 0; k < 7; ++k)
        {
            SCOPED_TRACE(testing::Message() << row.steps[0] << row.steps[1] << row.steps[2] << row.steps[3]
                                            << " at " << hz[k]);
            EXPECT_NEAR(db(magnitude(boost, hz[k])), row.gains[k], flat ? 0.05 : 1.0);
            // The coupling high-passes are common to both and drop out of the sum.
            EXPECT_NEAR(db(magnitude(boost, hz[k])) + db(magnitude(mirror, hz[k])), 0.0, 0.01);
        }
    }
}
