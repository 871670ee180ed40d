#include "dsp/amps/high-gain/powerball/EndelPowerballToneStacks.h"

#include "tests/dsp/amps/framework/ContinuousResponse.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace QN::ZRB::FX::VN3;

namespace
{
double db(double v)
{
    return 20.0 * std::log10(v);
}

// All knobs at 0.5 (the bass pot then at one tenth), Open, Low.
constexpr EndelPowerballStackSettings half{.bass = 0.5f, .middle = 0.5f, .treble = 0.5f, .focused = false};

// The stated magnitudes of both stacks, to 0.02 dB (the printed precision).
TEST(EndelPowerballToneStacks, MatchTheReferenceMagnitudes)
{
    struct Row
    {
        double hz, stackI, stackII, stackIIBottom;
    };
    const Row rows[] = {{30, -19.92, -32.77, -24.10},   {100, -18.33, -31.22, -26.08}, {300, -22.09, -35.41, -32.58},
                        {500, -24.97, -38.23, -36.99},  {1000, -23.72, -36.64, -38.62}, {3000, -16.16, -29.51, -30.72},
                        {10000, -12.92, -26.74, -27.77}};
    EndelPowerballStackSettings bottom = half;
    bottom.bottom1 = true;
    const auto i = endelPowerballStackI(half);
    const auto ii = endelPowerballStackII(half);
    const auto iiBottom = endelPowerballStackII(bottom);
    for (const Row& r : rows)
    {
        EXPECT_NEAR(db(magnitude(i, r.hz)), r.stackI, 0.02) << r.hz;
        EXPECT_NEAR(db(magnitude(ii, r.hz)), r.stackII, 0.02) << r.hz;
        EXPECT_NEAR(db(magnitude(iiBottom, r.hz)), r.stackIIBottom, 0.02) << r.hz;
    }
    EXPECT_NEAR(i.d, 0.239, 0.0005);
    EXPECT_LT(magnitude(i, 0.01), 1e-3);
    EXPECT_LT(magnitude(ii, 0.01), 1e-3);
}

// Below its floor a bass pot stands where it does at the floor.
TEST(EndelPowerballToneStacks, BassBelowTheFloorIsTheFloor)
{
    EXPECT_EQ(powerballBassFraction(0.0f), powerballBassFraction(powerballBassFloor));
    EXPECT_EQ(powerballBassFraction(-3.0f), powerballBassFraction(powerballBassFloor));
    EXPECT_NEAR(powerballBassFraction(0.5f), 0.1, 1e-6);
}

// Focused changes both stacks; in either gain mode each Bottom switch changes channel II.
TEST(EndelPowerballToneStacks, SwitchesChangeWhatTheyName)
{
    EndelPowerballStackSettings focused = half;
    focused.focused = true;
    EXPECT_GT(std::fabs(db(magnitude(endelPowerballStackI(focused), 1000) / magnitude(endelPowerballStackI(half), 1000))), 1.0);
    EXPECT_GT(std::fabs(db(magnitude(endelPowerballStackII(focused), 1000) / magnitude(endelPowerballStackII(half), 1000))), 1.0);
    // The active switch loads the output node; the other the second divider, on the same capacitor.
    struct Case
    {
        bool first;
        double atLeastDb;
    };
    for (const Case c : {Case{true, 3.0}, Case{false, 0.3}})
    {
        EndelPowerballStackSettings loaded = half;
        (c.first ? loaded.bottom1 : loaded.bottom2) = true;
        EXPECT_GT(std::fabs(db(magnitude(endelPowerballStackII(loaded), 30) / magnitude(endelPowerballStackII(half), 30))),
                  c.atLeastDb)
            << c.first;
    }
}
} // namespace
