#pragma once

#include "ui/kit/OneShotTimer.h"
#include "ui/studio/timeline/TimelineScrollView.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The lanes' scroll view: it scrolls the lanes container across the timeline, by a drag on the lanes (a
// selected clip drags itself instead), the wheel or the scroll bar, and tells its owner of every scroll, of
// the start and end of a scroll the user makes and of zoom steps. A pinch, or the wheel
// with ctrl held, zooms about the pointer: each step reaches `onZoom` as a factor, and the owner sets the
// content's new width, so no transform is ever kept. A zoom ends when no step came for a moment.
// Main thread only.
class TimelineViewport final : public juce::Viewport, public TimelineScrollView
{
public:
    static constexpr int zoomEndMs = 250;
    static constexpr double wheelZoomPerUnit = 2.0;

    TimelineViewport();
    ~TimelineViewport() override;

    // The content that holds the lanes container (owned here); its size is the content size.
    juce::Component& content() { return holder; }
    void setContentSize(double width, double height);
    void setContentOffset(juce::Point<double> offset);
    juce::Point<double> contentOffset() const { return getViewPosition().toDouble(); }
    double viewWidth() const { return getMaximumVisibleWidth(); }

    double getContentWidth() const override { return holder.getWidth(); }
    bool isTracking() const override;
    bool isZooming() const { return zooming; }

    // Zoom by `factor` about `pointerX` in the view, as a pinch step does.
    void zoomStep(double factor, float pointerX);
    void endZoom();

    std::function<void()> onScroll, onUserScroll, onUserScrollEnd;
    std::function<void(float pointerX)> onZoomBegin;
    std::function<void(double factor, float pointerX)> onZoom;
    std::function<void()> onZoomEnd;

    void visibleAreaChanged(const juce::Rectangle<int>& area) override;
    void mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    void mouseMagnify(const juce::MouseEvent& event, float factor) override;

private:
    void scrollBarMoved(juce::ScrollBar* bar, double start) override;
    void userScrollBegan();
    void userScrollEnded();

    // Hears the release that ends a drag anywhere in the view.
    struct Release final : juce::MouseListener
    {
        std::function<void()> released;
        void mouseUp(const juce::MouseEvent&) override { released(); }
    };
    juce::Component holder;
    Release release;
    OneShotTimer zoomEnd;
    bool zooming = false, userScrolling = false;
};
