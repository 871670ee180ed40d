/*
 * Drives a viewport of three pages with hand-made drags and direct page calls, then checks where
 * the view stops and which page changes were reported. A drag is sent in one go with made-up
 * times, and the message loop then runs until the view has settled.
 */
#include "ui/kit/PagingViewport.h"

#include "tests/ui/kit/GuiTest.h"

#include <vector>

namespace
{
// Three pages of 100 points.
struct Pager
{
    PagingViewport viewport;
    juce::Component content;
    std::vector<int> changes;

    Pager()
    {
        content.setSize(300, 80);
        viewport.setViewedComponent(&content, false);
        viewport.setBounds(0, 0, 100, 80);
        viewport.onPageChanged = [this](int page) { changes.push_back(page); };
    }

    // Also true before a drag moves anything, so the wait asks for the expected page along with
    // it.
    bool atRest() const { return viewport.getViewPositionX() % 100 == 0; }
};
} // namespace

TEST(PagingViewport, ADragOrFlickComesToRestOnAWholePage)
{
    struct Case
    {
        const char* what;
        float dragLeft;
        double ms;
        double restMs;
        int page;
    };
    // Half a page is 50 points: 60 passes it and 30 does not, but 30 points in 50 ms with no rest
    // is fast enough to turn the page. 400 points would run past the last page, which starts at
    // 200.
    const Case cases[] = {
        {"a slow drag past half a page goes on", 60.0f, 300.0, 300.0, 1},
        {"a slow drag short of half a page goes back", 30.0f, 300.0, 300.0, 0},
        {"a quick flick short of half a page goes on", 30.0f, 50.0, 0.0, 1},
        {"no drag past the last page", 400.0f, 300.0, 300.0, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Pager pager;
        dragAcross(pager.viewport.pageDrag(), pager.viewport, {90.0f, 40.0f}, {90.0f - c.dragLeft, 40.0f},
                   c.ms, c.restMs);
        ASSERT_TRUE(runUntil([&] { return pager.atRest() && pager.viewport.currentPage() == c.page; }, 2.0));
        EXPECT_EQ(pager.viewport.getViewPositionX(), 100 * c.page);
        EXPECT_EQ(pager.changes, c.page == 0 ? std::vector<int>{} : std::vector<int>{c.page});
    }
}

TEST(PagingViewport, AProgrammaticPageIsClampedAndFollowsAResize)
{
    Pager pager;
    EXPECT_EQ(pager.viewport.numPages(), 3);
    pager.viewport.setCurrentPage(7, false);
    EXPECT_EQ(pager.viewport.currentPage(), 2);
    EXPECT_EQ(pager.viewport.getViewPositionX(), 200);
    pager.content.setSize(600, 80);
    pager.viewport.setSize(150, 80);
    // Page 2 is kept and pages are now 150 wide, so the view moves from 200 to 300 without
    // reporting another change.
    EXPECT_EQ(pager.viewport.getViewPositionX(), 300);
    EXPECT_EQ(pager.changes, std::vector<int>{2});
}
