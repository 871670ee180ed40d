#include "tests/ui/kit/GuiTest.h"
#include "ui/studio/screens/drums/DrumsRuler.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct Number
{
    int bar;
    float x;
    bool operator==(const Number&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Number& n)
{
    return out << n.bar << "@" << n.x;
}

std::vector<Number> numbersOf(const DrumsRuler& ruler)
{
    std::vector<Number> seen;
    for (const auto& n : ruler.barNumbers())
        seen.push_back({n.bar, n.x});
    return seen;
}
} // namespace

// Bar numbers stand at every fourth beat from beat 0, shifted by the lane's scroll offset; those left of the
// ruler are drawn outside it.
TEST(DrumsRuler, BarNumbersEveryFourBeatsShiftedByTheScroll)
{
    GuiEnvironment gui;
    DrumsRuler ruler;
    ruler.setSize(200, 20);
    EXPECT_EQ(numbersOf(ruler), (std::vector<Number>{{1, 0}, {2, 40}, {3, 80}, {4, 120}, {5, 160}, {6, 200}}));
    ruler.setOffsetX(-35.0);
    const auto shifted = numbersOf(ruler);
    ASSERT_GE(shifted.size(), 2u);
    EXPECT_EQ(shifted[0], (Number{1, -35}));
    EXPECT_EQ(shifted[1], (Number{2, 5})) << "the first number seen";
    EXPECT_EQ(shifted.back(), (Number{6, 165}));
}

// The loop mark spans the loop's beats at the ruler's scale and offset, over the ruler's height; an empty
// loop shows none.
TEST(DrumsRuler, LoopMarkSpansTheLoopsBeats)
{
    GuiEnvironment gui;
    DrumsRuler ruler;
    ruler.setSize(300, 20);
    struct Case
    {
        float start, end;
        double offset;
        juce::Rectangle<int> mark;
    } cases[] = {
        {4, 4, 0, {}},
        {8, 4, 0, {}},
        {4, 12, -10, {30, 0, 80, 20}},
        {0, 2, 15, {15, 0, 20, 20}},
    };
    for (const auto& c : cases)
    {
        ruler.setOffsetX(c.offset);
        ruler.setLoopPosition(c.start, c.end);
        EXPECT_EQ(ruler.loopView().getBounds(), c.mark) << c.start << ".." << c.end;
    }
    ruler.setSize(300, 30);
    EXPECT_EQ(ruler.loopView().getHeight(), 30) << "stretches with the ruler";
}

// Blinking pulses the mark; turning it off leaves the mark opaque and visible until the loop is switched off.
TEST(DrumsRuler, BlinkingEndsOpaqueAndTheLoopSwitchHides)
{
    GuiEnvironment gui;
    DrumsRuler ruler;
    ruler.setSize(300, 20);
    ruler.setLoopPosition(0, 8);
    ruler.setLoopEnabled(false);
    ruler.setLoopBlinkEnabled(true);
    EXPECT_TRUE(ruler.loopView().isVisible()) << "blinking shows the mark";
    EXPECT_TRUE(runUntil([&] { return ruler.loopView().getAlpha() < 0.5f; }, 2.0)) << "it fades";
    ruler.setLoopBlinkEnabled(false);
    EXPECT_EQ(ruler.loopView().getAlpha(), 1.0f);
    EXPECT_TRUE(ruler.loopView().isVisible());
    ruler.setLoopEnabled(false);
    EXPECT_FALSE(ruler.loopView().isVisible());
    ruler.setLoopEnabled(true);
    EXPECT_TRUE(ruler.loopView().isVisible());
}
