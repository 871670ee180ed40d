// Views moved over a time, and the completion that follows them.
#include "ui/kit/ViewAnimation.h"

#include "tests/ui/kit/GuiTest.h"

#include <gtest/gtest.h>

#include <memory>

// With a duration of 0 no message loop is needed: end positions and completion are there when
// animateViews returns.
TEST(ViewAnimation, WithoutTimeTheViewsStandAtTheirEndAndTheCompletionRunsAtOnce)
{
    juce::Component a, b;
    a.setBounds(0, 0, 100, 50);
    b.setBounds(0, 0, 10, 10);
    bool done = false;
    animateViews({centreXMove(a, 300), fadeMove(b, 0.0f)}, 0.0, [&] { done = true; });
    EXPECT_TRUE(done);
    // The move names the centre: 300 less half the width of 100 puts the left edge at 250.
    EXPECT_EQ(a.getBounds(), juce::Rectangle<int>(250, 0, 100, 50));
    EXPECT_FLOAT_EQ(b.getAlpha(), 0.0f);
}

TEST(ViewAnimation, AnimatedTheCompletionWaitsForEveryViewAndNeverRunsWhenOneIsDeleted)
{
    juce::Component a;
    a.setBounds(0, 0, 100, 50);
    bool done = false;
    animateViews({centreXMove(a, 300)}, 0.2, [&] { done = true; });
    EXPECT_FALSE(done);
    EXPECT_TRUE(isAnimating(a));
    EXPECT_TRUE(runUntil([&] { return done; }, 2.0));
    EXPECT_FALSE(isAnimating(a));
    EXPECT_EQ(a.getBounds().getCentreX(), 300);

    auto gone = std::make_unique<juce::Component>();
    gone->setBounds(0, 0, 10, 10);
    bool ran = false;
    animateViews({centreXMove(*gone, 200)}, 0.1, [&] { ran = true; });
    // Deleted before the loop has run, so the animation loses its view at the very start.
    gone.reset();
    // Three times the animation's 0.1 seconds, enough for a wrongly kept completion to show
    // itself.
    runUntil([] { return false; }, 0.3);
    EXPECT_FALSE(ran);
}
