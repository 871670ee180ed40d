#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

// A pager that wraps round: its pages, each the size of the view, one shown at a time; the next page after
// the last is the first and the one before the first the last. A step slides the shown page out and its
// neighbour in from the side it is on. The pages are not owned. Main thread only.
class InfiniteScrollView : public juce::Component
{
public:
    static constexpr int slideMilliseconds = 300;

    // Appends a page; the first one added is shown.
    void addPageView(juce::Component& page);
    int numPages() const { return int(pages.size()); }
    int currentPage() const { return current; }
    void scrollToNextPage();
    void scrollToPreviousPage();

    std::function<void(int page)> onPageChanged;

    void resized() override;

private:
    // Slides to the page, from the right (direction 1) or the left (-1).
    void slideTo(int page, int direction);

    std::vector<juce::Component*> pages;
    int current = 0;
};
