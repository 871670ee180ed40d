// What the drive and boost effects' rows do beyond the catalogue's contract.
#include "testing/CatalogueModels.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace CatalogueTest;

namespace
{
constexpr float fs = 48000.0f;

std::unique_ptr<Models::ModelBase> effect(int index)
{
    return bringUp({Factory::effect, &Models::effectModelEntry(index)});
}
} // namespace

TEST(DriveEffects, TheBoostRaisesTheLevelByItsDefaultSixteenDecibels)
{
    auto boost = effect(30);
    const auto x = EffectTest::sine(500.0f, 0.01f, 9600, fs);
    const auto y = playInBlocks(*boost, x);
    // Measured from sample 4800 to leave the start-up out; the remaining 4800 samples hold 50
    // whole periods of 500 Hz. 16 dB is a factor of about 6.31, so 0.01 comes out near 0.063.
    EXPECT_NEAR(EffectTest::decibels(EffectTest::amplitudeAt(y, 500.0f, fs, 4800) / 0.01), 16.0, 0.01);
}

TEST(DriveEffects, TheTrebleBoostersDecadeShowsItsVoicingsByName)
{
    auto treble = effect(75);
    const char* names[] = {"70s", "80s", "90s"};
    for (int decade = 0; decade < 3; ++decade)
    {
        // The setter takes a normalized position, so the decade's display value 0, 1 or 2 is
        // converted through the parameter's own descriptor first.
        treble->setParameterNormalized(
            1, Models::fromDisplayValue(treble->parameterDescriptor(1), float(decade)));
        EXPECT_EQ(treble->displayText(1), names[decade]);
    }
}

TEST(DriveEffects, TheBoosterRaisesASmallSignalByItsDefaultTenDecibelsTimesTheClippersSlope)
{
    auto booster = effect(53);
    const auto x = EffectTest::sine(500.0f, 1e-4f, 9600, fs);
    const auto y = playInBlocks(*booster, x);
    // The derivative of sin(πx/2) at x = 1/8, about 1.541 or 3.75 dB, so the expected gain is near
    // 13.75 dB. The 1e-4 input is small enough for the curve to act as a straight line.
    const double slope = std::numbers::pi / 2 * std::cos(std::numbers::pi / 16);
    EXPECT_NEAR(EffectTest::decibels(EffectTest::amplitudeAt(y, 500.0f, fs, 4800) / 1e-4),
                10.0 + EffectTest::decibels(slope), 0.02);
}

TEST(DriveEffects, TheCrushersGainDefaultsAreItsStartingGainsInDecibels)
{
    auto crusher = effect(58);
    EXPECT_NEAR(crusher->parameterDescriptor(2).defaultValue, 34.375f, 1e-3f);
    EXPECT_NEAR(crusher->parameterDescriptor(3).defaultValue, -12.25f, 1e-3f);
    EXPECT_EQ(crusher->displayText(2), "34.4");
    // -12.25 lies on a rounding tie and shows as -12.2; a default of -12.2509 would pass the
    // tolerance above yet round to -12.3.
    EXPECT_EQ(crusher->displayText(3), "-12.2");
}
