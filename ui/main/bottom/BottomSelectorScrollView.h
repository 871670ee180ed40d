#pragma once

#include "ui/kit/PagingViewport.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The phone bar's pager: a paging viewport that decides at each press whether the drag pages. A press on a
// slider's thumb leaves the drag to the thumb; a press anywhere else, the slider's track included, lets it
// page. Main thread only.
class BottomSelectorScrollView : public PagingViewport
{
public:
    BottomSelectorScrollView();
    ~BottomSelectorScrollView() override;

    // The press as it reached the component under it: scrolling is off exactly when that is a slider and
    // the point lies on its thumb.
    void pressed(juce::Component& hit, juce::Point<float> inHit);
    // What watches the presses inside the viewport, before any drag.
    juce::MouseListener& pressWatcher() { return watcher; }

private:
    struct Watcher : juce::MouseListener
    {
        explicit Watcher(BottomSelectorScrollView& view) : owner(view) {}
        void mouseDown(const juce::MouseEvent& event) override;
        BottomSelectorScrollView& owner;
    };
    Watcher watcher{*this};
};
