/*
 * Checks the geometry of ring sectors and the buttons shaped by it: which points hit, where the
 * label sits, when a touch becomes a drag, what the delegate hears and how a button looks. Touches
 * are made by calling the mouse handlers with built events, always press, then moves, then release
 * or cancel. Heard writes down the delegate calls as text, so a test can compare the whole
 * sequence, and Circle nests a button inside two components so that its own coordinates differ
 * from the window's.
 */
#include "tests/ui/kit/GuiTest.h"
#include "ui/studio/screens/drums/ArcGeometry.h"
#include "ui/studio/screens/drums/DrumsArcButton.h"
#include "ui/studio/screens/drums/VNMixButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// What the delegate heard, in order.
struct Heard final : DrumsArcButtonDelegate
{
    // The answer to whether a drag may start; false makes a long move end as a plain press.
    bool allowDrag = true;
    std::vector<std::string> events;
    // Only drag calls add a point, so the indexes follow start, move and end and do not match
    // those of events.
    std::vector<juce::Point<float>> points;
    bool onArcButtonCanDrag(DrumsArcButton&) override { return allowDrag; }
    // The title is read during the call, which lets a test see whether the button changed it
    // before telling its delegate.
    void onArcButtonTouchDown(DrumsArcButton& b) override { events.push_back("down " + title(b)); }
    void onArcButtonTouchUp(DrumsArcButton&) override { events.push_back("up"); }
    void onArcButtonTouchCancel(DrumsArcButton&) override { events.push_back("cancel"); }
    void onArcButtonDragStart(DrumsArcButton&, juce::Point<float> at) override { record("start", at); }
    void onArcButtonDragMove(DrumsArcButton&, juce::Point<float> at) override { record("move", at); }
    void onArcButtonDragEnd(DrumsArcButton&, juce::Point<float> at) override { record("end", at); }
    float lengthInBeatsForArcButton(DrumsArcButton&) override { return 8.0f; }
    void record(const char* what, juce::Point<float> at)
    {
        events.push_back(what);
        points.push_back(at);
    }
    // Reads the label as shown, so "rock 1" is heard as "ROCK 1".
    static std::string title(DrumsArcButton& b) { return b.rotatedLabel().getText().toStdString(); }
};

// A pattern button as the drum circle makes them: 400-point square view, sector 0.5 to 44.5 degrees between
// radii 100 and 180, inside a window it is offset in.
struct Circle
{
    juce::Component window;
    juce::Component holder;
    DrumsArcButton button;
    Heard heard;
    Circle()
    {
        window.setBounds(0, 0, 1000, 800);
        holder.setBounds(100, 50, 600, 600);
        window.addAndMakeVisible(holder);
        // With the holder at (100, 50), the button's corner lies at (150, 100) in the window.
        button.setBounds(50, 50, 400, 400);
        holder.addAndMakeVisible(button);
        // The second value is the sector's size, not its end: 0.5 + 44 = 44.5 degrees.
        button.arc = {0.5f, 44.0f, 100.0f, 180.0f};
        button.canDrag = true;
        button.setLabelText("rock 1");
        button.setDelegate(&heard);
        button.applyChanges();
    }
    // The result is in the button's own coordinates, as the mouse handlers and hitTest take them.
    juce::Point<float> at(float degrees, float radius) const
    {
        return button.polarPointAtDegrees(degrees, radius);
    }
    void press(juce::Point<float> p) { button.mouseDown(pointerAt(button, p, 0.0, p)); }
    // Takes the press point again, since a drag event carries where the touch went down; pass the
    // same point that was given to press.
    void move(juce::Point<float> from, juce::Point<float> to)
    {
        button.mouseDrag(pointerAt(button, to, 50.0, from));
    }
    void release(juce::Point<float> from, juce::Point<float> to)
    {
        button.mouseUp(pointerAt(button, to, 100.0, from));
    }
};
} // namespace

TEST(ArcGeometry, polarReadingsAndTheSectorsEdges)
{
    // Width and height differ so that mixing up the axes would show. The centre is (100, 50).
    const juce::Point<float> size{200.0f, 100.0f};
    const struct
    {
        juce::Point<float> point;
        // For (110, 40) the offset from the centre is 10 right and 10 up: 315 degrees clockwise
        // from the right, at a radius of sqrt(100 + 100).
        float degrees, radius;
    } readings[] = {
        {{150.0f, 50.0f}, 0.0f, 50.0f},   // right of the centre
        {{100.0f, 90.0f}, 90.0f, 40.0f},  // below it: clockwise on screen
        {{70.0f, 50.0f}, 180.0f, 30.0f},  // left
        {{100.0f, 20.0f}, 270.0f, 30.0f}, // above
        {{110.0f, 40.0f}, 315.0f, std::sqrt(200.0f)},
    };
    for (const auto& r : readings)
    {
        const auto polar = ArcGeometry::readFromPolar(r.point, size);
        EXPECT_NEAR(polar.degrees, r.degrees, 1e-3f) << r.point.toString();
        EXPECT_NEAR(polar.radius, r.radius, 1e-3f) << r.point.toString();
        // The way back takes the centre itself, not the view's size, and must return the point
        // that was read.
        const auto back = ArcGeometry::polarPoint({100.0f, 50.0f}, r.degrees, r.radius);
        EXPECT_NEAR(back.x, r.point.x, 1e-3f);
        EXPECT_NEAR(back.y, r.point.y, 1e-3f);
    }
    // Starts at 30 degrees and is 30 wide, so it ends at 60; the radii run from 85 to 141.
    const ArcGeometry::Sector s{30.0f, 30.0f, 85.0f, 141.0f};
    const struct
    {
        float degrees, radius;
        // Both ranges include their lower bound and exclude their upper one, so sectors that share
        // an edge never both claim a point. 390 degrees is the same direction as 30 but is no hit,
        // because angles are compared as they are given.
        bool hit;
    } edges[] = {
        {30.0f, 85.0f, true},                           // the start angle and the inner radius belong to it
        {59.99f, 140.9f, true}, {60.0f, 100.0f, false}, // the end angle does not
        {45.0f, 141.0f, false},                         // nor the outer radius
        {45.0f, 84.9f, false},  {29.9f, 100.0f, false}, {390.0f, 100.0f, false}, // no wrap around 0 degrees
    };
    for (const auto& e : edges)
        EXPECT_EQ(ArcGeometry::contains(s, {e.degrees, e.radius}), e.hit) << e.degrees << " " << e.radius;
    // The exact centre reads as no angle and is never a hit.
    EXPECT_FALSE(ArcGeometry::contains({0.0f, 360.0f, 0.0f, 10.0f},
                                       ArcGeometry::readFromPolar({100.0f, 50.0f}, size)));
}

TEST(ArcGeometry, theLabelSitsAtTheMiddleAngleAndTurnsWithTheArc)
{
    const struct
    {
        ArcGeometry::Sector sector;
        bool inside;
        // The middle angle plus 90 when the text faces inside, plus 270 otherwise: 45 gives 135 or
        // 315. The sum is not brought back below 360, as 90.5 + 15 + 270 = 375.5 shows.
        float rotation;
        // The middle angle at the mean radius less 2, so the last case uses (85 + 141) / 2 - 2 =
        // 111.
        juce::Point<float> centre;
    } cases[] = {
        // Middle 45 degrees at radius (100 + 180) / 2 - 2 = 138 around (200, 200).
        {{30.0f, 30.0f, 100.0f, 180.0f},
         true,
         135.0f,
         {200.0f + 138.0f * 0.70710678f, 200.0f + 138.0f * 0.70710678f}},
        {{30.0f, 30.0f, 100.0f, 180.0f},
         false,
         315.0f,
         {200.0f + 138.0f * 0.70710678f, 200.0f + 138.0f * 0.70710678f}},
        {{90.5f, 30.0f, 85.0f, 141.0f},
         false,
         375.5f,
         {200.0f + 111.0f * std::cos(juce::degreesToRadians(105.5f)),
          200.0f + 111.0f * std::sin(juce::degreesToRadians(105.5f))}},
    };
    for (const auto& c : cases)
    {
        EXPECT_FLOAT_EQ(ArcGeometry::labelRotationDegrees(c.sector, c.inside), c.rotation);
        const auto centre = ArcGeometry::labelCentre(c.sector, {200.0f, 200.0f});
        EXPECT_NEAR(centre.x, c.centre.x, 1e-3f);
        EXPECT_NEAR(centre.y, c.centre.y, 1e-3f);
    }
    // The outline runs along both radii: its bounds hold the sector's corner points.
    const ArcGeometry::Sector quarter{0.0f, 90.0f, 50.0f, 100.0f};
    // Angles grow clockwise with y pointing down, so 0 to 90 degrees around the origin fills x and
    // y from 0 to 100.
    const auto box = ArcGeometry::outline(quarter, {0.0f, 0.0f}).getBounds();
    EXPECT_NEAR(box.getX(), 0.0f, 1e-3f);
    EXPECT_NEAR(box.getRight(), 100.0f, 1e-3f);
    EXPECT_NEAR(box.getBottom(), 100.0f, 1e-3f);
}

TEST(DrumsArcButton, aDragStartsPastTenPointsAndReportsWindowCoordinates)
{
    Circle c;
    // Well inside the sector of 0.5 to 44.5 degrees and radii 100 to 180.
    const auto start = c.at(20.0f, 140.0f);
    EXPECT_TRUE(c.button.hitTest(int(start.x), int(start.y)));
    // The view's centre is within its bounds but at radius 0, short of the inner radius.
    EXPECT_FALSE(c.button.hitTest(200, 200));
    // 10 points along one axis and less along the other is still a plain touch.
    c.press(start);
    // The straight distance is sqrt(181), about 13.5 points, so the threshold applies to each axis
    // and not to the length of the move.
    c.move(start, start.translated(10.0f, 9.0f));
    EXPECT_EQ(c.button.arcAnim(), nullptr);
    c.release(start, start.translated(10.0f, 9.0f));
    EXPECT_EQ(c.heard.events, (std::vector<std::string>{"down ROCK 1", "up"}));
    c.heard.events.clear();
    // 10.5 points starts the drag, with the touch-down's place in the window.
    c.press(start);
    c.move(start, start.translated(10.5f, 0.0f));
    // Asserted because the next line dereferences it.
    ASSERT_NE(c.button.arcAnim(), nullptr);
    // The floating copy belongs to the window, not to the button or its holder.
    EXPECT_EQ(c.button.arcAnim()->getParentComponent(), &c.window);
    // 8 is the length in beats that Heard answers.
    EXPECT_FLOAT_EQ(c.button.magnifyFactor, 8.0f);
    c.release(start, start.translated(30.0f, 40.0f));
    // One mouse move past the threshold reports both the start and the first move. The release
    // adds the end without another move.
    EXPECT_EQ(c.heard.events, (std::vector<std::string>{"down ROCK 1", "start", "move", "end"}));
    const juce::Point<float> offset{150.0f, 100.0f}; // the button's place in the window
    // The start is where the finger went down, not where it crossed the threshold.
    EXPECT_EQ(c.heard.points[0], start + offset);
    EXPECT_EQ(c.heard.points[1], start.translated(10.5f, 0.0f) + offset);
    EXPECT_EQ(c.heard.points[2], start.translated(30.0f, 40.0f) + offset);
    EXPECT_EQ(c.button.arcAnim(), nullptr) << "the floating copy goes at the end";
}

TEST(DrumsArcButton, refusedDragsUntitledButtonsAndCancels)
{
    Circle c;
    const auto start = c.at(20.0f, 140.0f);
    c.heard.allowDrag = false;
    c.press(start);
    // 50 points is far past the threshold, so only the delegate's refusal stops the drag.
    c.move(start, start.translated(50.0f, 0.0f));
    c.release(start, start.translated(50.0f, 0.0f));
    EXPECT_EQ(c.heard.events, (std::vector<std::string>{"down ROCK 1", "up"}))
        << "a refused drag is a plain press";
    c.heard.events.clear();
    c.heard.allowDrag = true;
    c.press(start);
    c.move(start, start.translated(0.0f, 20.0f));
    // Takes the place of the release: the drag closes with "cancel", no "end" or "up" follows, and
    // the floating copy goes too.
    c.button.touchesCancelled();
    EXPECT_EQ(c.heard.events, (std::vector<std::string>{"down ROCK 1", "start", "move", "cancel"}));
    EXPECT_EQ(c.button.arcAnim(), nullptr);
    c.heard.events.clear();
    // No title at all, which silences the touch reports but leaves the hit area.
    c.button.setLabelText(std::nullopt);
    EXPECT_TRUE(c.button.hitTest(int(start.x), int(start.y)))
        << "an untitled button still takes its sector's touches";
    c.press(start);
    c.release(start, start);
    EXPECT_TRUE(c.heard.events.empty()) << "and reports nothing";
}

TEST(DrumsArcButton, looksAndStatus)
{
    Circle c;
    // The label's middle is at 22.5 degrees and radius 138, so this pixel shows the fill alone.
    const auto inside = c.at(5.0f, 170.0f).roundToInt(); // away from the label
    c.button.releasedFillColor = juce::Colours::darkgrey;
    c.button.pressedFillColor = juce::Colours::orange;
    c.button.applyChanges();
    EXPECT_EQ(seenAt(c.button, inside), juce::Colours::darkgrey);
    // Switches to the pressed look without any touch; the title stays and its colour becomes the
    // highlight one.
    c.button.setStatus(true);
    EXPECT_TRUE(c.button.isHighlighted());
    EXPECT_EQ(seenAt(c.button, inside), juce::Colours::orange);
    EXPECT_EQ(c.button.rotatedLabel().findColour(juce::Label::textColourId), c.button.hiliteTextColor);
    EXPECT_EQ(c.button.rotatedLabel().getText(), "ROCK 1");
    // A view of no size renders no look.
    DrumsArcButton empty;
    // The button was never given bounds, so there is nothing to draw on and the image comes back
    // invalid.
    EXPECT_FALSE(empty.renderImage(juce::Colours::red, juce::Colours::red, true).isValid());
}

TEST(VNMixButton, ringPlacesTitlesAndThePressedLookOfTheStatus)
{
    const struct
    {
        std::unique_ptr<VNMixButton> button;
        // The starts are 31 degrees apart and each sector is 30 wide, which leaves a gap of 1
        // degree: EXPORT ends at 58.5 and SOLO starts at 59.5.
        float start;
        const char* title;
    } cases[] = {
        {std::make_unique<VNMixExportButton>(), 28.5f, "EXPORT"},
        {std::make_unique<VNMixSoloButton>(), 59.5f, "SOLO"},
        {std::make_unique<VNMixMuteButton>(), 90.5f, "MUTE"},
        {std::make_unique<VNMixFxButton>(), 121.5f, "VOLUME"},
    };
    // The row is const but the button behind its pointer is not, so setStatus can still change it.
    for (const auto& c : cases)
    {
        EXPECT_FLOAT_EQ(c.button->arc.startDegrees, c.start);
        EXPECT_FLOAT_EQ(c.button->arc.sizeDegrees, 30.0f);
        EXPECT_EQ(c.button->arc.innerRadius, 85.0f);
        EXPECT_EQ(c.button->arc.outerRadius, 141.0f);
        EXPECT_EQ(c.button->labelText(), juce::String(c.title));
        EXPECT_FALSE(c.button->canDrag);
        c.button->setStatus(true);
        EXPECT_TRUE(c.button->isHighlighted())
            << c.title << ": the pressed look shows although it cannot drag";
    }
    // Picked by row number, 1 for SOLO and 2 for MUTE; reordering the table means changing these
    // two lines.
    EXPECT_EQ(cases[1].button->pressedFillColor, juce::Colour(25, 240, 10));
    EXPECT_EQ(cases[2].button->releasedFillColor, juce::Colour(69, 28, 28));
    // The flag selects a smaller ring, 44 points wide instead of 56.
    VNMixMuteButton small(true);
    EXPECT_EQ(small.arc.innerRadius, 69.0f);
    EXPECT_EQ(small.arc.outerRadius, 113.0f);
    VNMixButton plain;
    EXPECT_FALSE(plain.labelText().has_value());
}

TEST(VNMixFxButton, eachTouchStepsTheSelectionBeforeTheOwnerHears)
{
    VNMixFxButton fx;
    fx.setBounds(0, 0, 300, 300);
    Heard heard;
    fx.setDelegate(&heard);
    // The middle of the button's sector: 121.5 + 15 = 136.5 degrees, with 110 between the radii 85
    // and 141.
    const auto p = fx.polarPointAtDegrees(136.5f, 110.0f);
    for (int touch = 0; touch < 3; ++touch)
    {
        fx.mouseDown(pointerAt(fx, p, 0.0, p));
        fx.mouseUp(pointerAt(fx, p, 50.0, p));
    }
    // The selection goes 0, 1, 2 and back to 0, and each "down" already carries the new title.
    // That order matters to an owner who reads the selection in the touch-down call.
    EXPECT_EQ(heard.events,
              (std::vector<std::string>{"down SEND 1", "up", "down SEND 2", "up", "down VOLUME", "up"}));
    EXPECT_EQ(fx.getSelectedFx(), 0);
    // A number outside the three entries, such as 3 or -1, selects 0; it is neither wrapped round
    // nor ignored.
    for (const auto& [asked, selected] : {std::pair{2, 2}, std::pair{3, 0}, std::pair{-1, 0}})
    {
        fx.setSelectedFx(asked);
        EXPECT_EQ(fx.getSelectedFx(), selected) << asked;
        // The label follows a selection set by code just as it follows a touch.
        EXPECT_EQ(fx.labelText(), fx.fxList()[size_t(selected)]);
    }
    // The dictionary is the list the other way round, from title to number.
    EXPECT_EQ(fx.fxDictionary().at("SEND 2"), 2);
}
