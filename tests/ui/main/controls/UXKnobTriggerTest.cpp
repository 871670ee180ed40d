/*
 * Checks that a knob with a few fixed positions snaps set values and drags to the nearest one, and
 * that the notifying knobs report the values set on them but not the steps of a drag. A snap is
 * checked in the film frame shown and, for set values, also in the number read back.
 */
#include "ui/main/controls/UXKnobTrigger.h"

#include "tests/ui/main/controls/ControlsTestSupport.h"
#include "ui/main/controls/UXNotifierKnob.h"

TEST(UXKnobTrigger, ThreePositionsOnAHundredAndOneFramesSnapToFrames0_50_100)
{
    struct Set
    {
        bool integer;
        float set;
        int frame;
        float reads;
    };
    // The positions lie 50 frames apart: 0.3 is frame 30 and goes to 50, 0.2 is frame 20 and goes
    // to 0. Whole-number values count positions, not frames.
    const Set sets[] = {
        {false, 0.3f, 50, 0.5f}, {false, 0.2f, 0, 0.0f}, {false, 0.8f, 100, 1.0f}, {false, 7.0f, 100, 1.0f},
        {true, 1.0f, 50, 1.0f},  {true, 2.0f, 100, 2.0f}, {true, 0.4f, 0, 0.0f},
    };
    for (const Set& c : sets)
    {
        UXKnobTrigger knob;
        knob.triggerValuesCount = 3;
        knob.useIntegerValues = c.integer;
        bindColumn(knob, 101);
        knob.setValue(c.set);
        EXPECT_EQ(filmOrigin(knob), juce::Point<int>(0, -c.frame * cell)) << c.set;
        EXPECT_EQ(knob.value(), c.reads) << c.set;
        EXPECT_EQ(knob.triggerValue(), c.reads);
    }

    struct Drag
    {
        float up; // points
        int frame;
    };
    // At two points a frame, 40 points reach frame 20 and fall back to 0; 60 reach frame 30 and go
    // on to 50.
    for (const Drag& c : {Drag{40, 0}, Drag{60, 50}, Drag{140, 50}, Drag{160, 100}})
    {
        UXKnobTrigger knob;
        knob.triggerValuesCount = 3;
        bindColumn(knob, 101);
        lift(knob, pressAndDrag(knob, {0, -c.up}));
        EXPECT_EQ(frameSeen(knob), c.frame) << c.up;
    }
}

namespace
{
// The knob's delegate hears the values set on it, by its owner or by a double tap, and no drag step.
template <typename Knob> void hearsValuesSetButNotDrags(float set, float heardValue)
{
    Knob knob;
    bindColumn(knob, 101);
    knob.setDoubleTapSetsValue(0.0f);
    std::vector<float> heard;
    knob.passKnobValue = [&](auto& told) {
        EXPECT_EQ(&told, &knob);
        heard.push_back(told.value());
    };
    knob.setValue(set);
    lift(knob, pressAndDrag(knob, {0, -120})); // to the top
    // Comparing the whole list makes an extra call during the drag fail here.
    EXPECT_EQ(heard, std::vector<float>{heardValue});
    tap(knob, knobCentre);
    tap(knob, knobCentre, 2);
    EXPECT_EQ(heard, (std::vector<float>{heardValue, 0.0f}));
}
} // namespace

TEST(UXNotifierKnob, TheDelegateHearsValuesSetButNotDrags)
{
    hearsValuesSetButNotDrags<UXNotifierKnob>(0.75f, 0.75f);
    // The listener reads the settled value: 0.3 set on the trigger is heard as 0.
    hearsValuesSetButNotDrags<UXNotifierTrigger>(0.3f, 0.0f);
}
