#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The row of dots under a paged view: one per page, the current one lit. It shows; it takes no touches.
// Main thread only.
class PageControl : public juce::Component
{
public:
    PageControl() { setInterceptsMouseClicks(false, false); }

    void setNumberOfPages(int count);
    int numberOfPages() const { return pages; }
    void setCurrentPage(int page);
    int currentPage() const { return current; }

    void paint(juce::Graphics& g) override;

private:
    int pages = 0;
    int current = 0;
};
