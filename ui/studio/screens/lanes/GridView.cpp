/*
 * Works out where the bar and subdivision lines fall and paints them from two fixed pools.
 * updateView turns the manager's project length and tempo into timeline positions, subtracts
 * visibleX and stores the results with their counts; paint and the two getters read only that
 * stored part. After a change of scroll, zoom, tempo or length updateView has to run again, since
 * paint computes nothing itself.
 */
#include "ui/studio/screens/lanes/GridView.h"

#include "ui/studio/manager/StudioManager.h"

GridView::GridView(StudioManager& studio) : manager(studio)
{
    setInterceptsMouseClicks(false, false);
    setOpaque(false);
}

GridView::~GridView() = default;

void GridView::updateView()
{
    if (gridType != 1) return;
    const TimelineBars timeline(manager.state().projectDuration, manager.getBpm(), visibleWidth);
    const float w = timeline.barWidth;
    const float right = visibleX + float(getWidth());
    std::array<int, TimelineBars::maxBarLines> lines{};
    barCount = timeline.visibleLines(visibleX, float(getWidth()), lines);
    for (int k = 0; k < barCount; ++k)
        bars[size_t(k)] = timeline.lineX(lines[size_t(k)]) - visibleX;
    subCount = 0;
    if (w >= 80.0f && timeline.count >= 1)
    {
        const int n = w >= 160.0f ? 16 : w >= 120.0f ? 8 : 4;
        for (int k = 0; k < timeline.count && subCount < maxSubLines; ++k)
        {
            const float start = timeline.lineX(k);
            // Counting starts at 1 because the bar line itself stands at 0: a bar 80 wide gets
            // lines at 20, 40 and 60 from its start. Only lines strictly inside the view use up
            // the pool.
            for (int l = 1; l < n && subCount < maxSubLines; ++l)
                if (const float u = start + w / float(n) * float(l); u > visibleX && u < right)
                    subs[size_t(subCount++)] = u - visibleX;
            if (start > right) break;
        }
    }
    repaint();
}

std::vector<float> GridView::barLines() const { return {bars.begin(), bars.begin() + barCount}; }

std::vector<float> GridView::subLines() const { return {subs.begin(), subs.begin() + subCount}; }

void GridView::paint(juce::Graphics& g)
{
    const auto h = float(getHeight());
    g.setColour(juce::Colour(subLinesColour));
    for (int k = 0; k < subCount; ++k)
        g.fillRect(subs[size_t(k)], 0.0f, 1.0f, h);
    g.setColour(juce::Colour(linesColour));
    for (int k = 0; k < barCount; ++k)
        g.fillRect(bars[size_t(k)], 0.0f, 1.0f, h);
}
