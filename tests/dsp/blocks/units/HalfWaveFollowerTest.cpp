#include "dsp/blocks/units/HalfWaveFollower.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using QN::ZRB::TK::HalfWaveFollower;

TEST(HalfWaveFollower, EachPolarityFollowsItsOwnHalfWave)
{
    // Without a sample rate both coefficients are 0: the envelope is the half-wave itself.
    const std::vector<float> x = {0.5f, -0.5f, 1.0f, -2.0f, 0.0f};
    struct Case
    {
        bool positive;
        std::vector<float> expected;
    };
    for (const Case& c :
         {Case{true, {0.5f, 0.0f, 1.0f, 0.0f, 0.0f}}, Case{false, {0.0f, -0.5f, 0.0f, -2.0f, 0.0f}}})
    {
        HalfWaveFollower f;
        f.setPolarity(c.positive);
        std::vector<float> y(x.size());
        f.process(x.data(), y.data(), int(x.size()));
        EXPECT_EQ(y, c.expected) << c.positive;
    }
}

TEST(HalfWaveFollower, AttackWhileAtOrBelowTheTargetReleaseAbove)
{
    HalfWaveFollower f;
    f.setSampleRate(1000.0f);
    f.setAttack(1.0f);   // coefficient 0.1 a sample
    f.setRelease(10.0f); // coefficient 0.1^(1/10)
    const float up = 1.0f, down = 0.0f;
    float y = 0.0f;
    f.process(&up, &y, 1);
    EXPECT_NEAR(y, 0.9f, 1e-6f);
    f.process(&down, &y, 1);
    EXPECT_NEAR(y, 0.9f * std::pow(0.1f, 0.1f), 1e-6f);

    // The negative follower: a more negative target is above the envelope, so it is released towards.
    HalfWaveFollower lower;
    lower.setPolarity(false);
    lower.setSampleRate(1000.0f);
    lower.setRelease(10.0f);
    const float negative = -1.0f;
    lower.process(&negative, &y, 1);
    EXPECT_NEAR(y, -(1.0f - std::pow(0.1f, 0.1f)), 1e-6f);
}
