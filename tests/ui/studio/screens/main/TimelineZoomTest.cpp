#include "ui/studio/screens/main/TimelineZoom.h"

#include <gtest/gtest.h>

#include <optional>

// A view 800 points wide over content of 8800 (the tablet's first zoom of 11).
namespace
{
constexpr double view = 800.0, content = 8800.0;
}

TEST(TimelineZoomTest, rulerAndGridNeverDrawLeftOfTheStart)
{
    const struct
    {
        double offset, visible;
    } cases[] = {{-30.0, 0.0}, {0.0, 0.0}, {120.5, 120.5}};
    for (const auto& c : cases)
        EXPECT_EQ(TimelineZoom::visibleX(c.offset), c.visible) << c.offset;
}

TEST(TimelineZoomTest, zoomAccumulatesWithinTheLimitsAndContentIsNeverNarrowerThanTheView)
{
    const struct
    {
        double scale, step, expected;
    } steps[] = {{1.0, 2.0, 2.0}, {40.0, 2.0, 64.0}, {2.0, 0.25, 1.0}, {11.0, 1.0, 11.0}};
    for (const auto& s : steps)
        EXPECT_EQ(TimelineZoom::accumulate(s.scale, s.step, 1.0, 64.0), s.expected) << s.scale << " x " << s.step;

    const struct
    {
        double reference, scale, width;
    } widths[] = {{800.0, 11.0, 8800.0}, {800.0, 0.5, view}, {600.0, 1.0, view}};
    for (const auto& w : widths)
        EXPECT_EQ(TimelineZoom::contentWidth(w.reference, w.scale, view), w.width) << w.reference << " x " << w.scale;
}

// The content point under the pointer stays under it, except where the content's ends hold the view.
TEST(TimelineZoomTest, zoomKeepsTheAnchorUnderThePointerWithinTheContent)
{
    const struct
    {
        double anchor, pointer, offset;
    } cases[] = {
        {5000.0, 300.0, 4700.0},  // anywhere in the middle
        {100.0, 300.0, 0.0},      // the start cannot move right of the view's left edge
        {8700.0, 100.0, 8000.0},  // the end cannot move left of the view's right edge
        {8800.0, 800.0, 8000.0},  // the last point at the right edge
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimelineZoom::anchoredOffset(c.anchor, c.pointer, content, view), c.offset) << c.anchor;
    // Content narrower than the view stays at its start.
    EXPECT_EQ(TimelineZoom::anchoredOffset(500.0, 100.0, 600.0, view), 0.0);
}

TEST(TimelineZoomTest, cursorHangsCentredOnThePosition)
{
    EXPECT_EQ(TimelineZoom::cursorLeft(1000.0, 900.0, 34.0), 83.0);
    EXPECT_EQ(TimelineZoom::cursorLeft(0.0, 0.0, 36.0), -18.0);
}

// The view waits until the cursor reaches its middle, keeps it there, and lets it walk on over the last
// half view of the content.
TEST(TimelineZoomTest, playbackFollowsTheCursorFromTheMiddleOfTheView)
{
    const struct
    {
        double cursor, visible;
        std::optional<double> offset;
    } cases[] = {
        {399.0, 0.0, std::nullopt}, {400.0, 0.0, 0.0},        {450.0, 1000.0, 1050.0},
        {400.0, 7999.0, 7999.0},    {400.0, 8000.0, std::nullopt}, {700.0, 8000.0, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimelineZoom::followingOffset(c.cursor, c.visible, content, view), c.offset)
            << c.cursor << " at " << c.visible;
}

TEST(TimelineZoomTest, projectGrowsOnlyWithinFortyPointsOfTheContentEnd)
{
    EXPECT_TRUE(TimelineZoom::nearContentEnd(760.0, 8000.0, content));
    EXPECT_FALSE(TimelineZoom::nearContentEnd(759.0, 8000.0, content));
}
