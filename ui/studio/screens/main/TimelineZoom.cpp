/*
 * Stateless arithmetic for the timeline's widths, offsets and cursor.
 */
#include "ui/studio/screens/main/TimelineZoom.h"

#include <algorithm>

namespace TimelineZoom
{

double visibleX(double offsetX)
{
    return std::max(0.0, offsetX);
}

double accumulate(double scale, double step, double least, double greatest)
{
    return std::clamp(scale * step, least, greatest);
}

double contentWidth(double referenceWidth, double scale, double viewWidth)
{
    return std::max(referenceWidth * scale, viewWidth);
}

double anchoredOffset(double anchorX, double pointerX, double contentWidth, double viewWidth)
{
    // Anchor 1500 under pointer 300, with content 3000 and view 1000, gives 1200; the limits stop
    // at both ends of the content.
    return std::max(0.0, std::min(anchorX - pointerX, contentWidth - viewWidth));
}

double cursorLeft(double positionX, double visibleX, double cursorWidth)
{
    return positionX - visibleX - cursorWidth / 2.0;
}

std::optional<double> followingOffset(double cursorX, double visibleX, double contentWidth, double viewWidth)
{
    const double half = viewWidth / 2.0;
    // With view 1000, content 3000, cursor 600 and visible x 200, the offset becomes 300, which
    // centres the cursor.
    if (cursorX >= half && cursorX + visibleX < contentWidth - half) return cursorX + visibleX - half;
    return std::nullopt;
}

bool nearContentEnd(double cursorX, double offsetX, double contentWidth)
{
    return cursorX + offsetX >= contentWidth - growthMargin;
}

} // namespace TimelineZoom
