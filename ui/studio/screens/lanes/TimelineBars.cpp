/*
 * Derives the spacing of the timeline's lines from the bar width and lists the lines in view.
 */
#include "ui/studio/screens/lanes/TimelineBars.h"

#include <cstddef>

int TimelineBars::getBarWidthScaleFactor(float barWidth)
{
    constexpr float below[] = {0.3f, 0.5f, 1.0f, 2.0f, 5.0f, 10.0f, 20.0f, 40.0f};
    // Halved for each limit the width reaches: a bar 12 points wide passes six limits, so 256
    // becomes 4.
    int step = 256;
    for (const float limit : below)
    {
        if (barWidth < limit) return step;
        step /= 2;
    }
    return 1;
}

// The members are initialised in declaration order, each from the ones before it. Zero beats give
// width 0 and no lines.
TimelineBars::TimelineBars(float duration, float bpm, float visibleWidth)
    : beats(duration * bpm / 60.0f), barWidth(beats > 0.0f ? visibleWidth / beats * 4.0f : 0.0f),
      step(getBarWidthScaleFactor(barWidth)), count(int(beats / float(step)))
{
}

int TimelineBars::visibleLines(float visibleX, float width, std::array<int, maxBarLines>& lines) const
{
    int n = 0;
    for (int j = 0; j < count && n < maxBarLines; ++j)
    {
        const float x = lineX(j);
        // x grows with j, so no later line can be in view.
        if (x > visibleX + width) break;
        if (x >= visibleX) lines[std::size_t(n++)] = j;
    }
    return n;
}
