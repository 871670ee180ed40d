/*
 * Checks the channel strip panel's arithmetic without a screen: the state a swipe leads to, where
 * that state puts the panel and the timeline, and which presses start a gesture.
 */
#include "ui/studio/screens/main/ChannelStripPanel.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
std::unique_ptr<ChannelStripPanel> panel(Idiom idiom, int state)
{
    auto made = std::make_unique<ChannelStripPanel>(idiom, studioLayoutMetrics(idiom == Idiom::tablet, false));
    made->setState(state);
    return made;
}
} // namespace

// One step per swipe, fixed as it begins; the phone has a second, wider open state.
TEST(ChannelStripPanelTest, swipesStepThePanelWithinItsStates)
{
    // The step is one state in the velocity's direction, held within 0 to 1 on the tablet and 0 to
    // 2 on the phone. The closed tablet panel, 226 wide, stands at 22 - 226 = -204, so its right
    // edge is at 22.
    const struct
    {
        Idiom idiom;
        int from;
        double velocity;
        int to;
        float left;
    } cases[] = {
        {Idiom::phone, 1, 300.0, 2, 160.0f},  {Idiom::phone, 1, -300.0, 0, 0.0f},
        {Idiom::phone, 2, 300.0, 2, 160.0f},  {Idiom::phone, 0, -300.0, 0, 0.0f},
        {Idiom::tablet, 1, 300.0, 1, 22.0f},  {Idiom::tablet, 1, -300.0, 0, 22.0f - 226.0f},
        {Idiom::tablet, 0, 300.0, 1, 22.0f},
    };
    for (const auto& c : cases)
    {
        const auto strip = panel(c.idiom, c.from);
        const int target = strip->swipeTarget(c.velocity);
        EXPECT_EQ(target, c.to) << int(c.idiom) << " from " << c.from << " at " << c.velocity;
        EXPECT_EQ(strip->leftConstraint(target), c.left) << int(c.idiom) << " state " << target;
    }
}

TEST(ChannelStripPanelTest, timelineStartsBesideThePanel)
{
    // On the tablet this is the panel's right edge: 22 + 226 = 248 open, -204 + 226 = 22 closed.
    EXPECT_EQ(panel(Idiom::tablet, 1)->timelineLeft(1), 22 + 226);
    EXPECT_EQ(panel(Idiom::tablet, 0)->timelineLeft(0), 22);
    EXPECT_EQ(panel(Idiom::phone, 2)->timelineLeft(2), 160);
    EXPECT_EQ(panel(Idiom::phone, 0)->timelineLeft(0), 0);
}

TEST(ChannelStripPanelTest, panelGesturesTakeOnlyPressesNearTheLeftEdge)
{
    EXPECT_TRUE(ChannelStripPanel::receivesTouchAt(0.0f));
    EXPECT_TRUE(ChannelStripPanel::receivesTouchAt(16.0f));
    EXPECT_FALSE(ChannelStripPanel::receivesTouchAt(16.5f));
}
