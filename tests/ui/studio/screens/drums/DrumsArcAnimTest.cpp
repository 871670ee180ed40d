#include "tests/ui/kit/GuiTest.h"
#include "ui/studio/screens/drums/DrumsArcAnim.h"
#include "ui/studio/screens/drums/DrumsArcButton.h"

#include <gtest/gtest.h>

namespace
{
using Source = DrumsArcAnim::Source;
const juce::Point<float> centre{200.0f, 200.0f};

// A 45-degree pattern button of the lower half (0.5 to 45.5 degrees) and one of the upper half.
Source lowerButton(float beats = 0.0f)
{
    return {{0.5f, 45.0f, 100.0f, 180.0f}, false, beats};
}
Source upperButton(float beats = 0.0f)
{
    return {{180.5f, 45.0f, 100.0f, 180.0f}, true, beats};
}

void expectNear(juce::Point<float> seen, juce::Point<float> expected, const char* what)
{
    EXPECT_NEAR(seen.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(seen.y, expected.y, 1e-3f) << what;
}

// A button in a window, dragged from its place by the finger's offset.
struct Dragged
{
    juce::Component window;
    DrumsArcButton button;
    DrumsArcAnim anim;
    Dragged()
    {
        window.setBounds(0, 0, 800, 800);
        button.setBounds(100, 100, 400, 400);
        window.addAndMakeVisible(button);
        button.arc = lowerButton().arc;
        button.setLabelText("rock 1");
        anim.setBounds(button.getBounds());
        window.addAndMakeVisible(anim);
        anim.setShapeFrom(button);
    }
    void moveBy(juce::Point<float> offset) { anim.updateCenter(juce::Point<float>(300.0f, 300.0f) + offset); }
};
} // namespace

// At the start the outline is the button's sector: its corners on the ring, its curves along the arc.
TEST(DrumsArcAnim, StartsAsTheButtonsSector)
{
    const auto outline = DrumsArcAnim::outlineAt(lowerButton(4.0f), centre, 0.0f, true);
    expectNear(outline.corners[0], ArcGeometry::polarPoint(centre, 0.5f, 180.0f), "outer start");
    expectNear(outline.corners[1], ArcGeometry::polarPoint(centre, 45.5f, 180.0f), "outer end");
    expectNear(outline.corners[2], ArcGeometry::polarPoint(centre, 45.5f, 100.0f), "inner end");
    expectNear(outline.corners[3], ArcGeometry::polarPoint(centre, 0.5f, 100.0f), "inner start");
    EXPECT_NEAR(DrumsArcAnim::labelRotationAt(lowerButton(), 0.0f), 23.0f + 270.0f, 1e-4f);
}

// Half-way (60 points of vertical movement) the sector has turned half-way to pointing down and is not yet
// stretched: its corners are the start's turned about the sector's middle point.
TEST(DrumsArcAnim, HalfWayTurnedNotStretched)
{
    const auto source = lowerButton(4.0f);
    const auto outline = DrumsArcAnim::outlineAt(source, centre, 0.5f, true);
    const float turn = 0.5f * (90.0f - 23.0f);
    const auto middle = ArcGeometry::polarPoint(centre, 23.0f, 140.0f);
    const auto ringCentre = ArcGeometry::polarPoint(middle, 23.0f + 180.0f + turn, 140.0f);
    // Spread N = -1 * 2 * 0.5 lifts the outer corners and lowers the inner ones by 1 point; the inner corners
    // draw in by w * a = 10 points.
    expectNear(outline.corners[0], ArcGeometry::polarPoint(ringCentre, 0.5f + turn, 180.0f) + juce::Point<float>(0, 1), "P0");
    expectNear(outline.corners[1], ArcGeometry::polarPoint(ringCentre, 45.5f + turn, 180.0f) + juce::Point<float>(0, 1), "P1");
    expectNear(outline.corners[2], ArcGeometry::polarPoint(ringCentre, 45.5f + turn, 100.0f) + juce::Point<float>(-10, -1), "P2");
    expectNear(outline.corners[3], ArcGeometry::polarPoint(ringCentre, 0.5f + turn, 100.0f) + juce::Point<float>(10, -1), "P3");
}

// At the end the shape is a bar lying across the screen: its long sides straight and level, and each beat of
// the pattern widens its outer edge by 2 points.
TEST(DrumsArcAnim, EndsAsABarWideningWithThePatternsBeats)
{
    const auto bar = DrumsArcAnim::outlineAt(lowerButton(4.0f), centre, 1.0f, true);
    const auto bare = DrumsArcAnim::outlineAt(lowerButton(0.0f), centre, 1.0f, true);
    const auto& p = bar.corners;
    EXPECT_NEAR(p[0].y, p[1].y, 1e-3f) << "outer edge level";
    EXPECT_NEAR(p[2].y, p[3].y, 1e-3f) << "inner edge level";
    // Straight: the control points lie on the line between the corners.
    const juce::Line<float> outer(p[0], p[1]), inner(p[2], p[3]);
    for (const auto& [control, line] : {std::pair{bar.controls[0], outer}, {bar.controls[1], outer}, {bar.controls[2], inner}, {bar.controls[3], inner}})
    {
        juce::Point<float> nearest;
        EXPECT_NEAR(line.getDistanceFromPoint(control, nearest), 0.0f, 1e-3f);
    }
    EXPECT_NEAR((p[0].x - p[1].x) - (bare.corners[0].x - bare.corners[1].x), 8.0f, 1e-3f);
    EXPECT_NEAR(DrumsArcAnim::labelRotationAt(lowerButton(), 1.0f), 360.0f, 1e-4f) << "caption upright";
}

// A button of the upper half turns to point up; the 3.5-inch phone spreads and draws in by 10 and 14 points
// instead of 2 and 20.
TEST(DrumsArcAnim, UpperHalfTurnsUpAndTheSmallPhoneSpreadsMore)
{
    const auto up = DrumsArcAnim::outlineAt(upperButton(), centre, 1.0f, true);
    EXPECT_LT(up.corners[0].y, up.corners[3].y) << "outer edge above the inner one";
    const auto bare = DrumsArcAnim::outlineAt(upperButton(), centre, 1.0f, true);
    const auto phone = DrumsArcAnim::outlineAt(upperButton(), centre, 1.0f, false);
    // sigma = -1: N = 2 (tablet) or 10 (phone); K = -20 or -14.
    expectNear(phone.corners[0] - bare.corners[0], {0.0f, -8.0f}, "outer start");
    expectNear(phone.corners[3] - bare.corners[3], {6.0f, 8.0f}, "inner start");
}

// Through the view: sideways movement keeps the sector and the slant of the caption; vertical movement turns
// it, complete after 120 points either way.
TEST(DrumsArcAnim, OnlyVerticalMovementChangesTheShape)
{
    GuiEnvironment gui;
    Dragged d;
    EXPECT_EQ(d.anim.rotatedLabel().getText(), "ROCK 1");
    for (const auto& [offset, position] : {std::pair{juce::Point<float>(150, 0), 0.0f}, {{-40, 60}, 0.5f},
                                           {{0, -60}, 0.5f}, {{0, 120}, 1.0f}, {{30, -300}, 1.0f}})
    {
        d.moveBy(offset);
        EXPECT_FLOAT_EQ(d.anim.getAnimPosition(), position) << offset.toString();
    }
    d.moveBy({150, 0});
    d.button.applyChanges();
    // The same turn (the views' origins differ): the caption lies as on the button.
    const auto seen = d.anim.rotatedLabel().getTransform(), onButton = d.button.rotatedLabel().getTransform();
    for (const auto& [a, b] : {std::pair{seen.mat00, onButton.mat00}, {seen.mat01, onButton.mat01},
                               {seen.mat10, onButton.mat10}, {seen.mat11, onButton.mat11}})
        EXPECT_NEAR(a, b, 1e-5f);
    EXPECT_EQ(d.anim.getBounds().getCentre(), juce::Point<int>(450, 300)) << "centred where the finger took it";
}
