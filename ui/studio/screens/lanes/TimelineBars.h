#pragma once

#include <array>

// The bars of four beats the ruler and the grid draw for the visible part of the timeline: how wide a bar is
// at the zoom, every how many bars a line stands, and which of those lines fall in view.
struct TimelineBars
{
    static constexpr int maxBarLines = 24;

    // The number of bars from one line to the next for a bar `barWidth` points wide: 1 from 40 points, then
    // 2, 4, 8, 16, 32, 64, 128 down to 256 below 0.3 points.
    static int getBarWidthScaleFactor(float barWidth);

    // The bars of a project `duration` seconds long at `bpm`, its whole timeline `visibleWidth` wide.
    TimelineBars(float duration, float bpm, float visibleWidth);

    // The lines j (at x = barWidth x j x step) that fall in [visibleX, visibleX + width], at most
    // `maxBarLines`, in order; answers how many.
    int visibleLines(float visibleX, float width, std::array<int, maxBarLines>& lines) const;
    float lineX(int j) const { return barWidth * float(j) * float(step); }

    float beats = 0.0f;
    float barWidth = 0.0f;
    int step = 1;
    int count = 0;
};
