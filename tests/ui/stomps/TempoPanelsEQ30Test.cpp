/*
 * Drives the panel of a thirty-band equaliser that shows its bands six at a time on five pages.
 * The page is itself a parameter of the model: a touch on a slice of the display writes it, and
 * the panel then gives its six knobs the ids and labels of that page. The tests move values
 * through the core, the knobs or the reset button and compare the core, the knobs and the drawn
 * curve with each other.
 */
#include "tests/ui/stomps/TempoPanelsFixture.h"
#include "ui/stomps/panels/StompTobrinSelkEQ30.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr int thirtyBandEq = 78;
constexpr int page = StompTobrinSelkEQ30::pageParameter, level = StompTobrinSelkEQ30::levelParameter,
              bypass = StompTobrinSelkEQ30::bypassParameter;

class ThirtyBandEq : public TempoPanels
{
protected:
    // The base must come first: it starts the core and sets the image folder that show() relies
    // on.
    void SetUp() override
    {
        TempoPanels::SetUp();
        show("StompTobrinSelkEQ30", thirtyBandEq);
    }
    // A cast to a reference throws if the panel is of another class, so a wrong panel fails the
    // test at once.
    StompTobrinSelkEQ30& eq() const { return dynamic_cast<StompTobrinSelkEQ30&>(*panel); }
    // Takes a place on the page, 0 to 5, not a band id: with page 3 shown, place 2 holds band 3 *
    // 6 + 2 = 20.
    UXKnob& band(int position) const { return *panel->knob[size_t(position)]; }
    // A touch on the display's slice of the page, moved across it and released, as a user pages.
    void touchSlice(unsigned shown)
    {
        juce::Component& slice = eq().eqDisplay.slice(shown);
        const auto centre = slice.getLocalBounds().getCentre().toFloat();
        // The touch starts in the middle and moves right by 0.3 of the width, so it ends at 0.8 of
        // the slice and never leaves it.
        dragAcross(slice, slice, centre, centre.translated(slice.getWidth() * 0.3f, 0.0f), 100.0);
        deliver();
    }
    std::vector<int> bandTags() const
    {
        std::vector<int> found;
        for (int position = 0; position < 6; ++position) found.push_back(band(position).tag());
        return found;
    }
    std::vector<std::string> labels() const
    {
        std::vector<std::string> found;
        for (const juce::Label& label : eq().freqLabels) found.push_back(label.getText().toStdString());
        return found;
    }
    // Every band and the level moved off their defaults.
    void moveEverything()
    {
        for (int id = 0; id < 30; ++id) set(id, 0.9f);
        set(level, 0.9f);
    }
    // Bands are ids 0 to 29. The page is skipped because turning it is no change of sound, and
    // touchSlice() would otherwise show up in each result.
    std::vector<int> movedIds() const
    {
        std::vector<int> moved;
        for (int id = 0; id <= level; ++id)
            if (id != page && value(id) != view().defaultValue(ParamId(id))) moved.push_back(id);
        return moved;
    }
    // The ids from first to last, the page's aside.
    static std::vector<int> range(int first, int last)
    {
        std::vector<int> ids;
        for (int id = first; id <= last; ++id)
            if (id != page) ids.push_back(id);
        return ids;
    }
};
} // namespace

TEST_F(ThirtyBandEq, ASliceShowsItsSixBandsAndTheirLabelsAndKeepsThePageInTheModel)
{
    const struct
    {
        unsigned page;
        std::vector<std::string> labels;
    } pages[] = {
        {0, {"20", "25", "31.5", "40", "50", "63"}},
        {1, {"80", "100", "125", "150", "200", "250"}},
        {2, {"315", "400", "500", "630", "800", "1k"}},
        {3, {"1.25k", "1.6k", "2k", "2.5k", "3.15k", "4k"}},
        {4, {"5k", "6.3k", "8k", "10k", "12.5k", "16k"}},
    };
    for (const auto& shown : pages)
    {
        SCOPED_TRACE(shown.page);
        touchSlice(shown.page);
        EXPECT_EQ(bandTags(), range(int(shown.page) * 6, int(shown.page) * 6 + 5));
        EXPECT_EQ(labels(), shown.labels);
        EXPECT_EQ(value(page), float(shown.page));
        EXPECT_EQ(eq().eqDisplay.selectedSlice(), shown.page);
    }
    // The page comes back with the model: a new panel opens where the last one was left.
    expectDrawn();
    touchSlice(3);
    // The old panel is destroyed while the core keeps its values, so page 3 can only come from the
    // model.
    reload("StompTobrinSelkEQ30");
    EXPECT_EQ(bandTags(), range(18, 23));
    EXPECT_EQ(eq().eqDisplay.selectedSlice(), 3u);
    // Another screen or a preset turns the page.
    set(page, 1.0f);
    EXPECT_EQ(bandTags(), range(6, 11));
    EXPECT_EQ(labels()[0], "80");
}

TEST_F(ThirtyBandEq, AKnobTurnReachesItsBandOnThePageShownAndTheBandsChangesMoveIt)
{
    touchSlice(3);
    const float before = value(20);
    turn(band(2), 40.0f);
    EXPECT_GT(value(20), before);
    EXPECT_FLOAT_EQ(value(20), band(2).value());
    EXPECT_EQ(movedIds(), std::vector<int>{20}) << "only the band under the knob";
    set(20, 0.1f);
    EXPECT_FLOAT_EQ(band(2).value(), 0.1f);
    set(2, 0.8f);
    EXPECT_FLOAT_EQ(band(2).value(), 0.1f) << "band 2 is on page 0, not under the knob";
    touchSlice(0);
    // The knob was tagged 20 when band 2 changed, so it has to fetch the value when its page is
    // shown.
    EXPECT_FLOAT_EQ(band(2).value(), 0.8f);
}

TEST_F(ThirtyBandEq, ATapResetsThePageShownAndAHoldEveryBandAndTheLevel)
{
    const struct
    {
        const char* how;
        double heldSeconds;
        // The ids still off their defaults after the reset. With page 0 shown, a tap clears bands
        // 0 to 5 and leaves the rest and the level; a hold leaves nothing.
        std::vector<int> left;
    } resets[] = {
        {"tap", 0.1, range(6, level)},
        {"release after a second", 1.0, range(6, level)},
        {"hold", 1.7, {}},
    };
    for (const auto& reset : resets)
    {
        SCOPED_TRACE(reset.how);
        touchSlice(0);
        moveEverything();
        TobrinSelkEQ30ResetButton& button = eq().resetButton;
        const auto centre = button.getLocalBounds().getCentre().toFloat();
        button.mouseDown(pointerAt(button, centre, 0.0, centre));
        // The condition is never true, so the message loop runs for the full time and a hold timer
        // can fire. The release carries the same time in milliseconds, 1700 for the hold, so clock
        // and event agree.
        runUntil([] { return false; }, reset.heldSeconds);
        button.mouseUp(pointerAt(button, centre, reset.heldSeconds * 1000.0, centre));
        deliver();
        EXPECT_EQ(movedIds(), reset.left);
        EXPECT_FLOAT_EQ(band(0).value(), 0.5f) << "the knobs follow the reset";
    }
}

TEST_F(ThirtyBandEq, TheCurveFollowsTheBandsAndIsNotDrawnWhileBypassed)
{
    const TobrinSelkEQ30DisplayView& display = eq().eqDisplay;
    const float height = 100.0f;
    std::vector<juce::Point<float>> points = display.curvePoints(300.0f, height);
    ASSERT_EQ(points.size(), 30u);
    for (const juce::Point<float>& point : points)
        EXPECT_FLOAT_EQ(point.y, height / 2.0f) << "flat bands lie on the centre line";
    EXPECT_EQ(TobrinSelkEQ30DisplayView::pathThrough(points).getBounds().getHeight(), 0.0f);
    EXPECT_EQ(points.front().x, 0.0f);
    EXPECT_EQ(points.back().x, 300.0f);

    set(0, 1.0f);
    set(29, 0.0f);
    points = display.curvePoints(300.0f, height);
    // The curve keeps a margin of 2.5 % at top and bottom. The checked values fit y = (0.975 -
    // 0.95 * value) * height: at height 100, 1 gives 2.5, 0.5 gives 50 and 0 gives 97.5.
    EXPECT_FLOAT_EQ(points.front().y, 0.025f * height);
    EXPECT_FLOAT_EQ(points.back().y, 0.975f * height);
    // The smooth curve passes through every point.
    const juce::Path curve = TobrinSelkEQ30DisplayView::pathThrough(points);
    // The first and last bands are the extremes, so bounds that end at them show that the
    // smoothing does not overshoot.
    EXPECT_NEAR(curve.getBounds().getY(), points.front().y, 0.01f);
    EXPECT_NEAR(curve.getBounds().getBottom(), points.back().y, 0.01f);

    tap(*panel->onOffSwitch);
    deliver();
    // A value other than 0 means bypassed. Without this the checks below could run on a pedal that
    // is still on.
    ASSERT_NE(value(bypass), 0.0f);
    EXPECT_FALSE(display.drawsCurve());
    EXPECT_TRUE(display.curvePoints(300.0f, height).empty());
    EXPECT_EQ(display.drawColor(), juce::Colours::grey);
    set(bypass, 0.0f);
    EXPECT_TRUE(display.drawsCurve());
    EXPECT_NE(display.drawColor(), juce::Colours::grey);
}
