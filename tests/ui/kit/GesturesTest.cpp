/*
 * Feeds made-up pointer events to the hold and pan recognisers and drives a flick directly,
 * checking what each reports. The events carry their own times in milliseconds, from which the
 * pan's velocity follows, while the hold and the flick's momentum need real time to pass, so those
 * tests wait with runUntil.
 */
#include "ui/kit/Flick.h"
#include "ui/kit/HoldRecogniser.h"
#include "ui/kit/PanRecogniser.h"

#include "tests/ui/kit/GuiTest.h"

#include <vector>

namespace
{
struct View : juce::Component
{
    View() { setBounds(0, 0, 200, 200); }
};
} // namespace

TEST(HoldRecogniser, FiresAfterItsTimeAtThePressPoint)
{
    View view;
    HoldRecogniser hold(view, 0.05, 10.0f);
    std::vector<juce::Point<float>> held;
    hold.onHold = [&](juce::Point<float> where) { held.push_back(where); };
    const juce::Point<float> press{40.0f, 50.0f};
    hold.mouseDown(pointerAt(view, press, 0.0, press));
    // The move is about 8.5 points long, under the slop of 10. The hold goes on and later reports
    // the press point, not the place the pointer moved to.
    hold.mouseDrag(pointerAt(view, press + juce::Point<float>{6.0f, 6.0f}, 10.0, press)); // within the slop
    EXPECT_TRUE(held.empty());
    ASSERT_TRUE(runUntil([&] { return !held.empty(); }, 2.0));
    EXPECT_EQ(held, std::vector<juce::Point<float>>{press});
    EXPECT_FALSE(hold.isPending());
}

TEST(HoldRecogniser, AMovePastTheSlopOrAReleaseCancelsIt)
{
    View view;
    HoldRecogniser hold(view, 0.03, 10.0f);
    int held = 0;
    hold.onHold = [&](juce::Point<float>) { ++held; };
    const juce::Point<float> press{40.0f, 50.0f};
    hold.mouseDown(pointerAt(view, press, 0.0, press));
    hold.mouseDrag(pointerAt(view, press + juce::Point<float>{11.0f, 0.0f}, 10.0, press));
    EXPECT_FALSE(hold.isPending());
    hold.mouseDown(pointerAt(view, press, 0.0, press));
    hold.mouseUp(pointerAt(view, press, 10.0, press));
    EXPECT_FALSE(hold.isPending());
    // The condition is never met, so this waits the full 0.1 s, over three times the hold time,
    // and a hold still pending would fire and be counted.
    runUntil([] { return false; }, 0.1);
    EXPECT_EQ(held, 0);
}

TEST(PanRecogniser, BeginsOnlyPastItsThresholdAndReportsTranslationAndVelocity)
{
    View view;
    PanRecogniser panner(view, 10.0f);
    std::vector<PanRecogniser::Pan> pans;
    panner.onPan = [&](const PanRecogniser::Pan& pan) { pans.push_back(pan); };

    // The straight distance counts: 8 across and 4 down make about 8.9 points, so not even an end
    // is reported.
    dragAcross(panner, view, {50.0f, 50.0f}, {58.0f, 54.0f}, 100.0);
    EXPECT_TRUE(pans.empty()) << "a drag of under 10 points is a tap";

    // 100 points to the right in 200 ms, released at once: 500 points per second.
    dragAcross(panner, view, {50.0f, 50.0f}, {150.0f, 50.0f}, 200.0);
    // Stops the test here if there are too few reports, since the lines below read the first,
    // second and last.
    ASSERT_GE(pans.size(), 3u);
    EXPECT_EQ(pans.front().phase, PanRecogniser::Phase::began);
    // The first report already holds the whole travel since the press, including the points used
    // up in passing the threshold.
    EXPECT_GT(pans.front().translation.x, 10.0f);
    EXPECT_EQ(pans[1].phase, PanRecogniser::Phase::changed);
    EXPECT_EQ(pans.back().phase, PanRecogniser::Phase::ended);
    EXPECT_EQ(pans.back().translation, (juce::Point<float>{100.0f, 0.0f}));
    EXPECT_NEAR(pans.back().velocity.x, 500.0f, 1.0f);
    EXPECT_FALSE(panner.isPanning());

    // The same drag held still for half a second before the release: no velocity is left.
    pans.clear();
    // The last argument is the time held still, in milliseconds.
    dragAcross(panner, view, {50.0f, 50.0f}, {150.0f, 50.0f}, 200.0, 500.0);
    ASSERT_FALSE(pans.empty());
    EXPECT_EQ(pans.back().velocity, (juce::Point<float>{}));
}

TEST(Flick, TheMomentumCarriesOnInTheReleaseDirectionWithinTheLimits)
{
    Flick flick;
    flick.setLimits({0.0, 0.0, 1000.0, 1000.0});
    flick.setPosition({500.0, 500.0});
    flick.beginDrag();
    flick.drag({20.0, 0.0});
    EXPECT_EQ(flick.position(), (juce::Point<double>{520.0, 500.0}));
    flick.release({2000.0, 0.0});
    EXPECT_TRUE(flick.isMoving());
    // The drag left the position at 520, so passing 600 can come only from the momentum after the
    // release.
    ASSERT_TRUE(runUntil([&] { return flick.position().x > 600.0; }, 1.0));
    EXPECT_EQ(flick.position().y, 500.0);

    // A release at rest stays where it is; a drag past the limit stops at it.
    flick.beginDrag();
    // The drag starts wherever the momentum had got to, somewhere past 600; 5000 points more
    // overshoot the limit of 1000 from any such place.
    flick.drag({5000.0, 0.0});
    flick.release({});
    EXPECT_FALSE(flick.isMoving());
    EXPECT_EQ(flick.position().x, 1000.0);
}
