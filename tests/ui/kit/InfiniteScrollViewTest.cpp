#include "ui/kit/InfiniteScrollView.h"

#include "tests/ui/kit/GuiTest.h"

#include <array>
#include <vector>

// Three pages of 100 points stepped both ways: each step slides its neighbour in from the side it is on,
// past either end to the page at the other.
TEST(InfiniteScrollView, StepsWrapRoundAtBothEnds)
{
    InfiniteScrollView pager;
    std::array<juce::Component, 3> pages;
    for (auto& page : pages)
        pager.addPageView(page);
    pager.setBounds(0, 0, 100, 40);
    std::vector<int> told;
    pager.onPageChanged = [&](int page) { told.push_back(page); };
    EXPECT_TRUE(pages[0].isVisible());
    EXPECT_FALSE(pages[1].isVisible());

    pager.scrollToPreviousPage();
    EXPECT_EQ(pager.currentPage(), 2);
    EXPECT_EQ(pages[2].getX(), -100) << "the page before comes in from the left";
    ASSERT_TRUE(runUntil([&] { return pages[2].getX() == 0 && pages[0].getX() == 100; }, 2.0));
    pager.scrollToNextPage();
    pager.scrollToNextPage();
    EXPECT_EQ(pages[1].getX(), 100) << "the page after comes in from the right";
    ASSERT_TRUE(runUntil([&] { return pages[1].getX() == 0; }, 2.0));
    EXPECT_EQ(told, (std::vector<int>{2, 0, 1}));
    EXPECT_FALSE(pages[2].isVisible()) << "only the pages of the last step are shown";
}

TEST(InfiniteScrollView, OnePageDoesNotMove)
{
    InfiniteScrollView pager;
    juce::Component page;
    pager.addPageView(page);
    pager.setBounds(0, 0, 100, 40);
    pager.scrollToNextPage();
    pager.scrollToPreviousPage();
    EXPECT_EQ(pager.currentPage(), 0);
    EXPECT_EQ(page.getBounds(), pager.getLocalBounds());
}
