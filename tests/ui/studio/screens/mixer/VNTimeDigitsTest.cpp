/*
 * Checks the counter's digit wheels, which show seconds as hours, minutes and seconds, or beats as
 * bar, beat and sixteenth.
 */
#include "tests/ui/studio/screens/mixer/MixerFixture.h"
#include "ui/studio/screens/mixer/VNTimeDigits.h"

#include <gtest/gtest.h>

TEST_F(MixerTest, timeDigitsShowSecondsAndMusicalTimeWithTheirWraps)
{
    struct Case
    {
        bool seconds;
        float value;
        const char* shown; // left to right, the hidden wheel left out
    };
    // In musical time 3996 beats are 999 full bars, so bar 1000 shows as 000, followed by beat 1
    // and sixteenth 1.
    const Case cases[] = {
        {true, 0.0f, "000000"},       {true, 3725.9f, "010205"},  {true, 359999.0f, "995959"},
        {true, 360000.0f, "000000"},  {false, 0.0f, "00111"},     {false, 5.5f, "00223"},
        {false, 3.99f, "00144"},      {false, 3996.0f, "00011"},  {false, 4003.0f, "00141"},
    };
    VNTimeDigits digits;
    for (const auto& c : cases)
    {
        // The layout comes first because switching it resets the wheels.
        digits.setType(c.seconds);
        digits.setValue(c.value);
        EXPECT_EQ(digits.shownText(), juce::String(c.shown)) << c.seconds << " " << c.value;
        EXPECT_EQ(digits.wheel(1).isVisible(), c.seconds);
    }
}

TEST_F(MixerTest, switchingTheLayoutRebuildsTheWheelsAtTheirFirstFrame)
{
    VNTimeDigits digits;
    digits.setValue(3725.0f);
    digits.setType(false);
    // All zeros, not 00111: the old value is not carried over, so a caller has to set it again.
    EXPECT_EQ(digits.shownText(), "00000");
    EXPECT_FALSE(digits.digitsInSeconds());
    // Every wheel is a film of the ten digits.
    EXPECT_EQ(digits.wheel(0).filmCount(), 10);
}
