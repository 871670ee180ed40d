#include "ui/kit/SettingsMeter.h"

#include "tests/ui/kit/GuiTest.h"

// What share of its LEDs a level lights, on each scale.
TEST(SettingsMeter, TheLogScaleSpreadsSixtyDecibelsOverTheLeds)
{
    const struct
    {
        float value;
        bool log;
        int lit;
    } cases[] = {
        {0.0f, true, 0},   {0.001f, true, 0}, // -60 dB, the floor
        {0.01f, true, 5},                     // -40 dB: a third of the way up
        {0.1f, true, 11},                     // -20 dB
        {1.0f, true, 16},                     // full scale
        {2.0f, true, 16},                     // over: no further
        {0.01f, false, 0},                    // the linear scale barely shows it
        {0.5f, false, 8},  {-1.0f, false, 0},
    };
    for (const auto& c : cases)
    {
        SettingsMeter meter;
        meter.setLogScale(c.log);
        meter.setValue(c.value);
        EXPECT_EQ(meter.litLeds(), c.lit) << c.value << (c.log ? " log" : " linear");
    }
}

// The lit LEDs are bright from the start of the long side; the rest stay dark.
TEST(SettingsMeter, ItLightsFromTheLeftAcrossAndFromTheBottomUp)
{
    for (const bool across : {true, false})
    {
        SettingsMeter meter;
        meter.setBounds(0, 0, across ? 160 : 10, across ? 10 : 160);
        meter.setLedsOutlineColor(juce::Colour(45, 39, 39));
        meter.setValue(0.5f);
        const juce::Point<int> first = across ? juce::Point<int>{5, 5} : juce::Point<int>{5, 155};
        const juce::Point<int> last = across ? juce::Point<int>{155, 5} : juce::Point<int>{5, 5};
        EXPECT_GT(seenAt(meter, first).getBrightness(), 0.6f);
        EXPECT_LT(seenAt(meter, last).getBrightness(), 0.4f);
    }
}
