/*
 * Runs the same touches over a horizontal fader and two vertical ones, then over a fader with
 * fixed positions. Touch points are given as distances along the fader from its zero end, so that
 * one test body fits both directions. Results are checked in the value, in the cap's bounds and in
 * the pixels painted.
 */
#include "ui/main/controls/UXLevelCursor.h"

#include "tests/ui/kit/GuiTest.h"
#include "tests/ui/main/controls/SolidImage.h"
#include "tests/ui/main/controls/Touches.h"
#include "ui/main/controls/UXKnobCursorVerticalBottom.h"
#include "ui/main/controls/UXLevelCursorTrigger.h"
#include "ui/main/controls/UXLevelCursorVerticalBottom.h"

#include <functional>
#include <memory>

namespace
{
const juce::Colour capColour = juce::Colours::orange;

// A fader 160 points long whose cap is 16 points along it: 144 points of travel.
template <typename Cursor> std::unique_ptr<UXCursor> makeCursor(bool vertical)
{
    auto cursor = std::make_unique<Cursor>();
    if (vertical)
    {
        cursor->setBounds(0, 0, 30, 160);
        cursor->setCursorImages(solidImage(8, 160, juce::Colours::grey), solidImage(30, 16, capColour));
    }
    else
    {
        cursor->setBounds(0, 0, 160, 30);
        cursor->setCursorImages(solidImage(160, 8, juce::Colours::grey), solidImage(16, 30, capColour));
    }
    return cursor;
}

// A point `along` points from the fader's zero end, on its axis.
juce::Point<float> alongAxis(bool vertical, float along)
{
    // At zero the cap's centre is half a cap, 8 points, in from the end. A vertical fader has its
    // zero at the bottom, so the centre starts at 160 - 8 = 152 and y falls as the value rises.
    return vertical ? juce::Point<float>{15.0f, 152.0f - along} : juce::Point<float>{8.0f + along, 15.0f};
}

bool shows(UXCursor& cursor, juce::Point<float> at, juce::Colour colour)
{
    return seenAt(cursor, at.roundToInt()) == colour;
}

// `make` builds a fresh fader for each test. `vertical` has to agree with the flag `make` passes
// to makeCursor(), since touch points and expected bounds are worked out from it.
struct Fader
{
    const char* name;
    std::function<std::unique_ptr<UXCursor>()> make;
    bool vertical;
};

const Fader faders[] = {
    {"level cursor", [] { return makeCursor<UXLevelCursor>(false); }, false},
    {"level cursor from the bottom", [] { return makeCursor<UXLevelCursorVerticalBottom>(true); }, true},
    {"knob cursor from the bottom", [] { return makeCursor<UXKnobCursorVerticalBottom>(true); }, true},
};
} // namespace

TEST(UXLevelCursor, ADragMovesTheCapByItsTravel)
{
    for (const Fader& fader : faders)
    {
        SCOPED_TRACE(fader.name);
        const auto cursor = fader.make();
        int changes = 0;
        cursor->onValueChanged = [&] { ++changes; };
        const juce::Point<float> start = alongAxis(fader.vertical, 0.0f);
        press(*cursor, start);
        EXPECT_TRUE(shows(*cursor, start, capColour));
        // 72 of the 144 points of travel are half the range. The press on the cap sent no change,
        // so the drag's is the first.
        drag(*cursor, start, alongAxis(fader.vertical, 72.0f));
        EXPECT_FLOAT_EQ(cursor->value(), 0.5f);
        EXPECT_EQ(changes, 1);
        EXPECT_TRUE(shows(*cursor, alongAxis(fader.vertical, 72.0f), capColour));
        EXPECT_FALSE(shows(*cursor, start, capColour));
        drag(*cursor, start, alongAxis(fader.vertical, 400.0f));
        EXPECT_FLOAT_EQ(cursor->value(), 1.0f);
        EXPECT_EQ(changes, 2);
        const juce::Rectangle<float> top =
            fader.vertical ? juce::Rectangle<float>(0, 0, 30, 16) : juce::Rectangle<float>(144, 0, 16, 30);
        EXPECT_EQ(cursor->capBounds(), top);
        release(*cursor, start, alongAxis(fader.vertical, 400.0f));

        cursor->setValue(0.25f); // no event
        // Covers the release above as well as setValue(): neither of them adds a change.
        EXPECT_EQ(changes, 2);
        EXPECT_FLOAT_EQ(cursor->value(), 0.25f);
        cursor->setDisplayValueText("-6 dB");
        EXPECT_EQ(cursor->displayValueText(), "-6 dB");
    }
}

TEST(UXLevelCursor, TheHoldTimerRunsFromTheTouchUntilTheFingerMovesOrLifts)
{
    for (const Fader& fader : faders)
    {
        SCOPED_TRACE(fader.name);
        const auto cursor = fader.make();
        cursor->setTimerAction([] {}, 1.5f);
        int downs = 0;
        cursor->onTouchDown = [&] { ++downs; };
        // On the horizontal fader this point is on the cap; on the vertical ones it is near the
        // top, far from the cap at the bottom. The timer starts in both cases.
        const juce::Point<float> start{15.0f, 15.0f};
        press(*cursor, start);
        EXPECT_TRUE(cursor->isTimerRunning());
        drag(*cursor, start, start + juce::Point<float>(3.0f, 4.0f));
        EXPECT_TRUE(cursor->isTimerRunning());
        // Sideways and vertical distance add up to 8 here, against 7 before, and more than 7
        // cancels. It is the total that counts, as this event is just one point from the last.
        drag(*cursor, start, start + juce::Point<float>(4.0f, 4.0f));
        EXPECT_FALSE(cursor->isTimerRunning());
        release(*cursor, start, start);
        press(*cursor, start);
        release(*cursor, start, start);
        EXPECT_FALSE(cursor->isTimerRunning());
        EXPECT_EQ(downs, 2);
    }
}

TEST(UXLevelCursorTrigger, TheValueKeepsToTheFixedPositions)
{
    UXLevelCursorTrigger trigger;
    trigger.setBounds(0, 0, 160, 30);
    trigger.setCursorImages(solidImage(160, 8, juce::Colours::grey), solidImage(16, 30, capColour));
    trigger.setTriggerValuesCount(3);
    // Three positions lie at 0, 0.5 and 1, and 0.6 is nearest to the middle one, half of the 144
    // points along.
    trigger.setValue(0.6f);
    EXPECT_FLOAT_EQ(trigger.value(), 0.5f);
    EXPECT_EQ(trigger.capBounds().getX(), 72.0f);

    // Whole numbers now pick a position when set, but value() still reads a fraction: position 2
    // reads 1.0 and position 1 reads 0.5.
    trigger.setUseIntegerValues(true);
    trigger.setValue(2.0f);
    EXPECT_FLOAT_EQ(trigger.value(), 1.0f);
    trigger.setValue(1.0f);
    EXPECT_FLOAT_EQ(trigger.value(), 0.5f);

    // Dragged to 0.2 of the way: the nearest position is the first, where the cap settles on release.
    const juce::Point<float> middle{80.0f, 15.0f}, near{80.0f - 0.3f * 144.0f, 15.0f};
    press(trigger, middle);
    drag(trigger, middle, near);
    EXPECT_FLOAT_EQ(trigger.value(), 0.0f);
    // During the drag the value has snapped already while the cap stays under the finger, at 28.8
    // points. The release brings the two together.
    EXPECT_NEAR(trigger.capBounds().getX(), 0.2f * 144.0f, 1e-3f);
    release(trigger, middle, near);
    EXPECT_EQ(trigger.capBounds().getX(), 0.0f);
}
