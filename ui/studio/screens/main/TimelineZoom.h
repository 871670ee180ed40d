#pragma once

#include <optional>

// The arithmetic of the studio's horizontal timeline, in points: the lanes' content spans the whole
// project, the view shows a window of it at the content offset, and a zoom changes the content's width.
namespace TimelineZoom
{
// What the ruler and the grid draw from: the offset, but 0 while the view bounces past the left end.
double visibleX(double offsetX);
// The accumulated zoom after a step, within the view's zoom limits.
double accumulate(double scale, double step, double least, double greatest);
// The content width at a zoom: the reference width times the zoom, never narrower than the view.
double contentWidth(double referenceWidth, double scale, double viewWidth);
// The offset that puts content x `anchorX` under the pointer at `pointerX` in the view, kept within the
// content (the right end first, then the left).
double anchoredOffset(double anchorX, double pointerX, double contentWidth, double viewWidth);
// The left edge of the play cursor `cursorWidth` wide, centred on content x `positionX`, in the view.
double cursorLeft(double positionX, double visibleX, double cursorWidth);
// Playback following: the offset that keeps the cursor (centre `cursorX` in the view) in the middle of the
// view, or none before the cursor reaches the middle and in the last half view of the content.
std::optional<double> followingOffset(double cursorX, double visibleX, double contentWidth, double viewWidth);
// Whether the cursor has come near enough to the content's right end for the project to grow.
bool nearContentEnd(double cursorX, double offsetX, double contentWidth);
inline constexpr double growthMargin = 40.0;
} // namespace TimelineZoom
