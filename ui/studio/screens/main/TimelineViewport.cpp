/*
 * Turns the viewport's mouse, wheel and scroll events into the owner's callbacks. Two flags, for
 * zooming and user scrolling, pair each begin with one end, however many events come between. Zoom
 * steps restart a timer that ends the zoom.
 */
#include "ui/studio/screens/main/TimelineViewport.h"

#include <cmath>

TimelineViewport::TimelineViewport()
{
    // False leaves ownership here: holder is a member, so the viewport must not delete it.
    setViewedComponent(&holder, false);
    setScrollBarsShown(false, true);
    setScrollOnDragMode(ScrollOnDragMode::all);
    holder.setInterceptsMouseClicks(false, true);
    release.released = [this] { userScrollEnded(); };
    // True includes nested children, so a release over a lane is heard too.
    addMouseListener(&release, true);
}

TimelineViewport::~TimelineViewport()
{
    removeMouseListener(&release);
}

void TimelineViewport::setContentSize(double width, double height)
{
    holder.setSize(juce::roundToInt(width), juce::roundToInt(height));
}

void TimelineViewport::setContentOffset(juce::Point<double> offset)
{
    setViewPosition(juce::roundToInt(offset.x), juce::roundToInt(offset.y));
}

bool TimelineViewport::isTracking() const
{
    return juce::Desktop::getInstance().getMainMouseSource().isDragging() && isMouseOverOrDragging(true);
}

void TimelineViewport::zoomStep(double factor, float pointerX)
{
    if (!std::exchange(zooming, true) && onZoomBegin) onZoomBegin(pointerX);
    if (onZoom) onZoom(factor, pointerX);
    zoomEnd.start(zoomEndMs, [this] { endZoom(); });
}

void TimelineViewport::endZoom()
{
    zoomEnd.stop();
    // Clearing the flag first keeps a second call from reporting another end.
    if (std::exchange(zooming, false) && onZoomEnd) onZoomEnd();
}

void TimelineViewport::visibleAreaChanged(const juce::Rectangle<int>&)
{
    // Offsets moved by a zoom don't count as the user's scrolling.
    if (isTracking() && !zooming) userScrollBegan();
    if (onScroll) onScroll();
}

void TimelineViewport::userScrollBegan()
{
    if (!std::exchange(userScrolling, true) && onUserScroll) onUserScroll();
}

void TimelineViewport::userScrollEnded()
{
    if (std::exchange(userScrolling, false) && onUserScrollEnd) onUserScrollEnd();
}


void TimelineViewport::mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    const float x = event.getEventRelativeTo(this).position.x;
    // A delta of 1 doubles and -1 halves, so opposite turns cancel out.
    if (event.mods.isCtrlDown()) return zoomStep(std::pow(wheelZoomPerUnit, double(wheel.deltaY)), x);
    // A wheel has no release, so the scroll begins and ends around this one event.
    userScrollBegan();
    juce::Viewport::mouseWheelMove(event, wheel);
    userScrollEnded();
}

void TimelineViewport::mouseMagnify(const juce::MouseEvent& event, float factor)
{
    zoomStep(double(factor), event.getEventRelativeTo(this).position.x);
}

void TimelineViewport::scrollBarMoved(juce::ScrollBar* bar, double start)
{
    if (bar->isMouseButtonDown()) userScrollBegan();
    juce::Viewport::scrollBarMoved(bar, start);
}
