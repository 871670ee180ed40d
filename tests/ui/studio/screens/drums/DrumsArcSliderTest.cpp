#include "tests/ui/kit/GuiTest.h"
#include "tests/ui/kit/SyntheticPointer.h"
#include "ui/studio/screens/drums/ArcGeometry.h"
#include "ui/studio/screens/drums/DrumsArcSlider.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The mix strip's level slider: 153.5 to 390 degrees between radii 87 and 141 of a 400-point view.
struct Slider
{
    juce::Component window;
    DrumsArcSlider slider;
    SyntheticPointer finger{window};
    int changes = 0;
    Slider()
    {
        window.setBounds(0, 0, 400, 400);
        window.setVisible(true);
        slider.setBounds(window.getLocalBounds());
        window.addAndMakeVisible(slider);
        slider.startAngle = 153.5f;
        slider.endAngle = 390.0f;
        slider.innerRadius = 87.0f;
        slider.outerRadius = 141.0f;
        slider.linesCount = 90;
        slider.setValue(0.5f);
        slider.onValueChanged = [this] { ++changes; };
    }
    juce::Point<float> at(float degrees, float radius = 110.0f) const
    {
        return ArcGeometry::polarPoint({200.0f, 200.0f}, degrees, radius);
    }
    // A finger put down at `from` degrees and moved through the angles in small steps.
    void turn(float from, const std::vector<float>& through, float radius = 110.0f)
    {
        finger.press(at(from, radius));
        float now = from;
        for (const float to : through)
            for (; std::abs(to - now) > 0.01f; now += std::clamp(to - now, -5.0f, 5.0f))
                finger.dragTo(at(now + std::clamp(to - now, -5.0f, 5.0f), radius));
        finger.release();
    }
};
} // namespace

// The value follows the angle travelled: 23.65 degrees are a tenth of the 236.5-degree scale, wherever the
// finger lands, and the value stays at its ends while the finger goes on.
TEST(DrumsArcSlider, ValueFollowsTheAngleTravelledNotThePointTouched)
{
    GuiEnvironment gui;
    struct Case
    {
        float from;
        std::vector<float> through;
        float value;
    } cases[] = {
        {200.0f, {200.0f}, 0.5f},              // a touch alone changes nothing
        {200.0f, {223.65f}, 0.6f},             // clockwise raises
        {300.0f, {323.65f, 300.0f}, 0.5f},     // and back lowers again
        {160.0f, {136.35f}, 0.4f},             // anticlockwise from another point
        {200.0f, {350.0f, 380.0f, 390.0f}, 1.0f}, // held at the top past the end ...
        {200.0f, {390.0f, 366.35f}, 1.0f},      // ... while the finger's travel still reaches past it ...
        {200.0f, {350.0f, 176.35f}, 0.4f},      // ... and below the start, the value is the travel's
        {340.0f, {200.0f, 160.0f}, 0.0f},      // held at the bottom
    };
    for (const auto& c : cases)
    {
        Slider s;
        s.turn(c.from, c.through);
        EXPECT_NEAR(s.slider.getValue(), c.value, 1e-3f) << c.from << " to " << c.through.back();
    }
}

TEST(DrumsArcSlider, CrossingZeroDegreesCountsTheShortWay)
{
    GuiEnvironment gui;
    Slider s;
    s.slider.setValue(0.2f);
    s.turn(350.0f, {370.0f}); // 350 to 10 degrees on screen
    EXPECT_NEAR(s.slider.getValue(), 0.2f + 20.0f / 236.5f, 1e-3f);
    s.turn(10.0f, {-10.0f}); // and back across
    EXPECT_NEAR(s.slider.getValue(), 0.2f, 1e-3f);
}

// The ring's edges belong to it; a touch that begins off the ring moves nothing however far it goes, and
// reports nothing.
TEST(DrumsArcSlider, OnlyATouchBegunOnTheRingMovesTheValue)
{
    GuiEnvironment gui;
    for (const auto& [radius, moves] : {std::pair{87.0f, true}, {141.0f, true}, {86.0f, false}, {142.0f, false}, {20.0f, false}})
    {
        Slider s;
        s.turn(200.0f, {260.0f}, radius);
        EXPECT_EQ(s.slider.getValue() != 0.5f, moves) << radius;
        EXPECT_EQ(s.changes > 0, moves) << radius;
    }
}

// Every position applied is reported, also when the value stayed clamped.
TEST(DrumsArcSlider, ReportsEveryAppliedPositionEvenWhenClamped)
{
    GuiEnvironment gui;
    Slider s;
    s.slider.setValue(1.0f);
    s.finger.press(s.at(200.0f));
    s.finger.dragTo(s.at(205.0f));
    s.finger.dragTo(s.at(210.0f));
    s.finger.release();
    EXPECT_EQ(s.slider.getValue(), 1.0f);
    EXPECT_EQ(s.changes, 3) << "the press and both moves";
}

// Lines below the value are lit: with 90 lines half the scale lights lines 0 to 44; the last line stands one
// step before the end angle.
TEST(DrumsArcSlider, LitLinesAndTheirAngles)
{
    GuiEnvironment gui;
    Slider s;
    for (const auto& [value, lit] : {std::pair{0.5f, 45}, {1.0f, 90}, {0.0f, 0}, {0.011f, 0}, {0.012f, 1}, {-3.0f, 0}, {7.0f, 90}})
    {
        s.slider.setValue(value);
        EXPECT_EQ(s.slider.litLines(), lit) << value;
    }
    EXPECT_FLOAT_EQ(s.slider.lineAngle(0), 153.5f);
    EXPECT_NEAR(s.slider.lineAngle(89), 390.0f - 236.5f / 90.0f, 1e-4f);
    // What a user sees: the lit colour on the first line, the dim one on the last.
    s.slider.hiliteColor = juce::Colours::orange;
    s.slider.disabledColor = juce::Colours::blue;
    s.slider.setValue(0.5f);
    const auto first = seenAt(s.window, s.at(153.5f).roundToInt());
    const auto last = seenAt(s.window, s.at(s.slider.lineAngle(89)).roundToInt());
    EXPECT_GT(first.getRed(), first.getBlue());
    EXPECT_GT(last.getBlue(), last.getRed());
}
