/*
 * Feeds the compact tuner display detected notes and checks the name and the lit LED, then checks
 * that the activation animation ends by itself.
 */
#include "ui/main/bottom/TunerView.h"

#include "tests/ui/kit/GuiTest.h"

// The note index counts from A; the deviation picks the LED, the middle one within the in-tune margin.
TEST(TunerView, TheCompactDisplayNamesTheNoteAndLightsItsDeviation)
{
    const struct
    {
        bool detected;
        int note;
        float cents;
        const char* name;
        // LEDs run from 0 to 10 with 5 in the middle: -50 cents lights 0, 60 cents stops at 10,
        // and -1 means that none is lit, as when no note is detected.
        int led;
    } cases[] = {
        {true, 0, 0.0f, "A", 5},   {true, 3, 2.5f, "C", 5},   {true, 11, -50.0f, "G#", 0},
        {true, 7, 60.0f, "E", 10}, {true, 1, 12.0f, "A#", 7}, {true, 10, -6.0f, "G", 4},
        {false, 4, 30.0f, "", -1},
    };
    TunerView view;
    view.setMiniStyle(0);
    EXPECT_TRUE(view.isMiniStyle());
    for (const auto& c : cases)
    {
        view.noteDetected(c.detected, c.note, c.cents);
        EXPECT_EQ(view.noteName(), c.name) << c.note << " " << c.cents;
        EXPECT_EQ(view.litLed(), c.led) << c.note << " " << c.cents;
    }
}

TEST(TunerView, ActivationPlaysOneSweep)
{
    TunerView view;
    view.setBounds(0, 0, 200, 40);
    view.resetAnimationOnActivation();
    EXPECT_TRUE(view.isSweeping());
    ASSERT_TRUE(runUntil([&] { return !view.isSweeping(); }, 2.0));
}
