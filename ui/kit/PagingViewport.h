#pragma once

#include "ui/kit/PanRecogniser.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A viewport that shows its content one whole page at a time, a page being the viewport's width: a drag
// moves the content with the pointer and, at the release, it glides to the nearest page, or on to the
// next one in the direction of a quick flick. `onPageChanged` tells when it has come to rest on another
// page. A drag starts only past the pan threshold, so taps reach the content. Main thread only.
class PagingViewport
    : public juce::Viewport,
      private juce::AnimatedPosition<juce::AnimatedPositionBehaviours::SnapToPageBoundaries>::Listener
{
public:
    PagingViewport();
    ~PagingViewport() override;

    int currentPage() const { return page; }
    int numPages() const;
    // Goes to the page (clamped to those there are), gliding there or at once.
    void setCurrentPage(int page, bool animated);
    // While off, a drag that starts turns no page (a control inside takes it); one under way goes on.
    void setScrollEnabled(bool on) { scrollEnabled = on; }
    bool isScrollEnabled() const { return scrollEnabled; }

    std::function<void(int page)> onPageChanged;
    // The drag that turns the pages; it listens to the viewport and its content.
    PanRecogniser& pageDrag() { return panner; }

    void resized() override;

private:
    using Position = juce::AnimatedPosition<juce::AnimatedPositionBehaviours::SnapToPageBoundaries>;

    void positionChanged(Position&, double pages) override;
    void pan(const PanRecogniser::Pan& pan);
    double pageWidth() const;
    // Keeps the position within the pages the content has now; answers the last page.
    int updateLimits();
    void settle(double pages);

    PanRecogniser panner{*this};
    Position position;
    int page = 0;
    bool dragging = false;
    bool scrollEnabled = true;
    bool ignoringPan = false;
};
