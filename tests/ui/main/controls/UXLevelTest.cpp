/*
 * Checks a level meter that lights part of a strip image by resizing a clipping child over it. The
 * stored value is a number of steps; value() turns it into a fraction of the range, and the lit
 * run is cut to whole steps. Touches jump to a step or move relative to it, depending on a flag.
 * The later tests cover the variants that snap to segments, light a single step or ignore the
 * whole-number preference.
 */
#include "ui/main/controls/UXLevel.h"

#include "tests/ui/kit/GuiTest.h"
#include "tests/ui/main/controls/SolidImage.h"
#include "tests/ui/main/controls/Touches.h"
#include "ui/main/controls/UXBarLevel.h"
#include "ui/main/controls/UXLeftLevel.h"
#include "ui/main/controls/UXSegmentLevel.h"

#include <memory>

namespace
{
const juce::Colour lit = juce::Colours::lime;

enum class Shape
{
    horizontal, // 10 steps of 10 x 20 points
    vertical,   // 20 steps of 20 x 8 points
};

// The first image gives the size of one step and the second is the strip that gets lit: 100 / 10 =
// 10 steps across, 160 / 8 = 20 steps up. The grey of the step image is not painted; unlit places
// stay transparent.
template <typename Level = UXLevel> std::unique_ptr<Level> makeLevel(Shape shape, bool showsAtZero = true)
{
    auto level = std::make_unique<Level>();
    level->showsAtZero = showsAtZero;
    if (shape == Shape::horizontal)
    {
        level->setBounds(0, 0, 100, 20);
        level->setLevelImages(solidImage(10, 20, juce::Colours::grey), solidImage(100, 20, lit));
    }
    else
    {
        level->setBounds(0, 0, 20, 160);
        level->setLevelImages(solidImage(20, 8, juce::Colours::grey), solidImage(20, 160, lit));
    }
    return level;
}

// Needs a level with a strip image, because without one the clipping child is null.
juce::Rectangle<int> litBounds(const UXLevel& level)
{
    return level.stripViewClipper()->getBounds();
}

bool shows(UXLevel& level, juce::Point<int> at, juce::Colour colour)
{
    return seenAt(level, at) == colour;
}
} // namespace

TEST(UXLevel, TheShapeAndTheStepsComeFromTheImages)
{
    const auto horizontal = makeLevel(Shape::horizontal);
    EXPECT_TRUE(horizontal->isRight());
    EXPECT_EQ(horizontal->filmCount(), 10);
    const auto vertical = makeLevel(Shape::vertical);
    EXPECT_FALSE(vertical->isRight());
    EXPECT_EQ(vertical->filmCount(), 20);

    UXLevel withoutStrip;
    withoutStrip.setBounds(0, 0, 100, 20);
    withoutStrip.setLevelImages(solidImage(10, 20, juce::Colours::grey), {});
    EXPECT_EQ(withoutStrip.filmCount(), 0);
    EXPECT_EQ(withoutStrip.stripViewClipper(), nullptr);
    // With no strip there are no steps to store, so the value stays at 0.
    withoutStrip.setValue(0.5f);
    EXPECT_EQ(withoutStrip.value(), 0.0f);
}

// With a step lit at zero, ten steps leave nine intervals: 3/9 is stored as 3 and lights 3 + 1
// steps, 40 points. Without it the range is all ten steps, so 0.3 is stored as 3 and lights 30
// points. Values outside 0 to 1 are held to the ends.
TEST(UXLevel, ValuesLightTheirStepsWithAndWithoutOneAtZero)
{
    struct Case
    {
        bool showsAtZero;
        float set;      // through setValue
        float steps;    // the lit steps stored
        int litWidth;   // of the clipping child, in points
        float readBack; // value()
    };
    const Case cases[] = {
        {true, 0.0f, 0.0f, 10, 0.0f},
        {true, 1.0f, 9.0f, 100, 1.0f},
        {true, 3.0f / 9.0f, 3.0f, 40, 3.0f / 9.0f},
        {true, 1.5f, 9.0f, 100, 1.0f},
        {true, -1.0f, 0.0f, 10, 0.0f},
        {false, 0.0f, 0.0f, 0, 0.0f},
        {false, 1.0f, 10.0f, 100, 1.0f},
        {false, 0.3f, 3.0f, 30, 0.3f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "showsAtZero " << c.showsAtZero << ", value " << c.set);
        const auto level = makeLevel(Shape::horizontal, c.showsAtZero);
        level->setValue(c.set);
        EXPECT_FLOAT_EQ(level->currentValue(), c.steps);
        EXPECT_EQ(litBounds(*level), juce::Rectangle<int>(0, 0, c.litWidth, 20));
        EXPECT_FLOAT_EQ(level->value(), c.readBack);
    }
    // Three steps read as a ninth or a tenth of the range each.
    for (const bool showsAtZero : {true, false})
    {
        const auto level = makeLevel(Shape::horizontal, showsAtZero);
        // Stores the number of steps directly, with no scaling from a fraction as in setValue().
        level->updateValue(3.0f, false, false);
        EXPECT_FLOAT_EQ(level->value(), showsAtZero ? 3.0f / 9.0f : 3.0f / 10.0f);
        level->prefersIntegerControlValues = true;
        EXPECT_FLOAT_EQ(level->value(), 3.0f);
        level->setValue(5.0f);
        EXPECT_FLOAT_EQ(level->currentValue(), 5.0f);
    }
}

TEST(UXLevel, TheLitRunFillsFromItsEnd)
{
    struct Case
    {
        Shape shape;
        bool backwards;
        juce::Rectangle<int> litBounds; // four steps lit: three and the one at zero
        // The strip is a child of the clipper, so it must move the other way to stay in place:
        // with the clipper at 60 it sits at -60.
        int stripX;
        // One point on either side of the lit edge, such as x 35 and 45 around the edge at 40.
        juce::Point<int> litPixel, darkPixel;
    };
    const Case cases[] = {
        {Shape::horizontal, false, {0, 0, 40, 20}, 0, {35, 10}, {45, 10}},
        {Shape::horizontal, true, {60, 0, 40, 20}, -60, {65, 10}, {55, 10}},
        {Shape::vertical, false, {0, 128, 20, 32}, 0, {10, 130}, {10, 126}},
        {Shape::vertical, true, {0, 0, 20, 32}, 0, {10, 30}, {10, 34}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "vertical " << (c.shape == Shape::vertical) << ", backwards " << c.backwards);
        const auto level = makeLevel(c.shape);
        level->isBackwards = c.backwards;
        level->updateValue(3.0f, false, false);
        EXPECT_EQ(litBounds(*level), c.litBounds);
        EXPECT_EQ(level->theStripImage()->getX(), c.stripX);
        EXPECT_TRUE(shows(*level, c.litPixel, lit));
        EXPECT_TRUE(shows(*level, c.darkPixel, juce::Colours::transparentBlack));
    }
}

TEST(UXLevel, ATouchJumpsToItsStepAndAlwaysSendsValueChanged)
{
    const auto level = makeLevel(Shape::horizontal);
    level->setTimerAction([] {}, 1.5f);
    int changes = 0, touchUps = 0;
    level->onValueChanged = [&] { ++changes; };
    level->onTouchUpInside = [&] { ++touchUps; };

    // 25 points at 10 a step make 2.5, cut to step 2. The hold timer stays off although an action
    // was set.
    press(*level, {25.0f, 10.0f});
    EXPECT_FLOAT_EQ(level->currentValue(), 2.0f);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(level->isTimerRunning());
    release(*level, {25.0f, 10.0f}, {25.0f, 10.0f});
    // The step is 2 already, yet the press sends value-changed again.
    press(*level, {25.0f, 10.0f});
    EXPECT_EQ(changes, 2);
    release(*level, {25.0f, 10.0f}, {25.0f, 10.0f});
    EXPECT_EQ(touchUps, 0);

    press(*level, {250.0f, 10.0f}); // beyond the end: the last step
    EXPECT_FLOAT_EQ(level->currentValue(), 9.0f);

    const auto vertical = makeLevel(Shape::vertical);
    // 10 points at 8 a step make 1.25, cut to step 1.
    press(*vertical, {10.0f, 150.0f}); // 10 points above the bottom
    EXPECT_FLOAT_EQ(vertical->currentValue(), 1.0f);
}

// The travel along the axis is divided by 1 plus the distance across it over 100. At 100 points
// below, 30 points count as 15 and add 1.5 steps; at 50 aside, 30 count as 20 and add 2.5 steps of
// 8. `sensibility` multiplies the result.
TEST(UXLevel, ADragMovesAlongTheAxisFinerTheFurtherTheFingerIsAcrossIt)
{
    struct Case
    {
        const char* what;
        Shape shape;
        juce::Point<float> down, to;
        float sensibility;
        float steps;
    };
    const Case cases[] = {
        {"right along the axis", Shape::horizontal, {25, 10}, {55, 10}, 1.0f, 2.0f + 3.0f},
        {"right, 100 points below", Shape::horizontal, {25, 10}, {55, 110}, 1.0f, 2.0f + 30.0f / 20.0f},
        {"right at double sensibility", Shape::horizontal, {25, 10}, {35, 10}, 2.0f, 2.0f + 2.0f},
        {"left past the start", Shape::horizontal, {25, 10}, {-80, 10}, 1.0f, 0.0f},
        // Touched 60 points above the bottom (7 steps of 8), then 30 points up, 50 to the side.
        {"up, 50 points aside", Shape::vertical, {10, 100}, {60, 70}, 1.0f, 7.0f + 30.0f / (1.5f * 8.0f)},
        {"down", Shape::vertical, {10, 100}, {10, 116}, 1.0f, 7.0f - 2.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto level = makeLevel(c.shape);
        press(*level, c.down);
        level->sensibility = c.sensibility;
        int changes = 0;
        // Set after the press, so that the change sent by the jump is not counted.
        level->onValueChanged = [&] { ++changes; };
        drag(*level, c.down, c.to);
        EXPECT_FLOAT_EQ(level->currentValue(), c.steps);
        EXPECT_EQ(changes, 1);
        drag(*level, c.down, c.to); // no change, no event
        EXPECT_EQ(changes, 1);
    }
    // 9.5 steps lit up to the tenth from the bottom.
    const auto vertical = makeLevel(Shape::vertical);
    press(*vertical, {10, 100});
    drag(*vertical, {10, 100}, {60, 70});
    EXPECT_FLOAT_EQ(vertical->value(), 9.5f / 19.0f);
    // 9.5 steps light nine and the one at zero, 10 * 8 = 80 points up from the bottom.
    EXPECT_EQ(litBounds(*vertical), juce::Rectangle<int>(0, 80, 20, 80));
}

TEST(UXLevel, RelativeTrackingMovesOnlyByDragging)
{
    const auto level = makeLevel(Shape::horizontal);
    level->beginTrackingIsRelative = true;
    level->setValue(4.0f / 9.0f);
    int changes = 0;
    level->onValueChanged = [&] { ++changes; };
    // This would jump to step 8 in the other mode. Here the value stays at 4 and no event is sent.
    press(*level, {85.0f, 10.0f});
    release(*level, {85.0f, 10.0f}, {85.0f, 10.0f});
    EXPECT_FLOAT_EQ(level->currentValue(), 4.0f);
    EXPECT_EQ(changes, 0);
    press(*level, {85.0f, 10.0f});
    // 20 points to the left take two steps off the 4 it had, wherever the finger came down.
    drag(*level, {85.0f, 10.0f}, {65.0f, 10.0f});
    EXPECT_FLOAT_EQ(level->currentValue(), 2.0f);
    EXPECT_EQ(changes, 1);
}

TEST(UXLevel, ADoubleTapSetsTheValueInsteadOfJumping)
{
    const auto level = makeLevel(Shape::horizontal);
    level->setDoubleTapSetsValue(1.0f);
    int changes = 0;
    level->onValueChanged = [&] { ++changes; };
    press(*level, {25.0f, 10.0f});
    // By place alone this press would give step 2 again; as the second of a pair it sets the full
    // value. Both presses send a change.
    press(*level, {26.0f, 10.0f}, 2);
    EXPECT_FLOAT_EQ(level->value(), 1.0f);
    EXPECT_EQ(litBounds(*level).getWidth(), 100);
    EXPECT_EQ(changes, 2);
}

TEST(UXLevel, NewBoundsRefitTheStripAndKeepTheValue)
{
    const auto level = makeLevel(Shape::horizontal);
    level->setValue(0.5f); // 4.5 of 9 steps: five lit
    EXPECT_EQ(litBounds(*level).getWidth(), 50);
    // The step keeps its size, so twice the width means twice the steps. The stored steps have to
    // be rescaled from 4.5 of 9 to 9.5 of 19, or the value would drop.
    level->setSize(200, 20);
    EXPECT_EQ(level->filmCount(), 20);
    EXPECT_EQ(level->theStripImage()->getBounds(), juce::Rectangle<int>(0, 0, 200, 20));
    EXPECT_FLOAT_EQ(level->value(), 0.5f);
    EXPECT_EQ(litBounds(*level).getWidth(), 100); // 9.5 of 19 steps: ten lit
}

TEST(UXLevel, ASegmentLevelKeepsToItsSegments)
{
    const auto level = makeLevel<UXSegmentLevel>(Shape::horizontal);
    // Five segments lie a quarter apart: 0.3 * 4 = 1.2 rounds to 1, which is 0.25.
    level->numberOfSegments = 5;
    level->setValue(0.3f);
    EXPECT_FLOAT_EQ(level->roundedValue(), 0.25f);
    EXPECT_FLOAT_EQ(level->value(), 0.25f);
    EXPECT_EQ(litBounds(*level).getWidth(), 30); // 2.25 of 9 steps
    level->setValue(0.375f);                     // half way: away from zero
    EXPECT_FLOAT_EQ(level->value(), 0.5f);
    // 7/9 * 4 = 3.1 rounds to 3, so the steps stored go back from 7 to 0.75 * 9 = 6.75.
    press(*level, {75.0f, 10.0f}); // step 7 of 9 snaps to the segment at 0.75
    EXPECT_FLOAT_EQ(level->value(), 0.75f);
    EXPECT_FLOAT_EQ(level->currentValue(), 6.75f);
}

// The clipper is one step in size and moves with the value, while the strip shifts back by the
// same amount. On the vertical level step 3 has its top at 160 - 4 * 8 = 128.
TEST(UXLevel, ABarLevelLightsOneStepAtItsValue)
{
    const auto horizontal = makeLevel<UXBarLevel>(Shape::horizontal);
    horizontal->updateValue(4.0f, false, false);
    EXPECT_EQ(litBounds(*horizontal), juce::Rectangle<int>(40, 0, 10, 20));
    EXPECT_EQ(horizontal->theStripImage()->getX(), -40);
    EXPECT_TRUE(shows(*horizontal, {45, 10}, lit));
    EXPECT_TRUE(shows(*horizontal, {35, 10}, juce::Colours::transparentBlack));

    const auto vertical = makeLevel<UXBarLevel>(Shape::vertical);
    vertical->updateValue(3.0f, false, false);
    EXPECT_EQ(litBounds(*vertical), juce::Rectangle<int>(0, 128, 20, 8));
}

TEST(UXLevel, ALeftLevelTakesFractionsWhateverItsPreference)
{
    const auto level = makeLevel<UXLeftLevel>(Shape::horizontal);
    level->prefersIntegerControlValues = true;
    level->setValue(0.5f);
    EXPECT_FLOAT_EQ(level->currentValue(), 4.5f);
    // Read as a fraction, 3.0 is held to 1 and fills all nine intervals. A plain level with the
    // same preference would store 3 steps.
    level->setValue(3.0f);
    EXPECT_FLOAT_EQ(level->currentValue(), 9.0f);
}
