/*
 * Switches paging on or off at each press, through a mouse listener over the whole viewport,
 * before a drag can begin.
 */
#include "ui/main/bottom/BottomSelectorScrollView.h"

#include "ui/kit/SliderThumb.h"

BottomSelectorScrollView::BottomSelectorScrollView()
{
    // The true also brings in presses on nested children, such as a slider inside a page.
    addMouseListener(&watcher, true);
}

BottomSelectorScrollView::~BottomSelectorScrollView()
{
    removeMouseListener(&watcher);
}

void BottomSelectorScrollView::pressed(juce::Component& hit, juce::Point<float> inHit)
{
    auto* slider = dynamic_cast<juce::Slider*>(&hit);
    setScrollEnabled(slider == nullptr || !sliderThumbBounds(*slider).contains(inHit));
}

void BottomSelectorScrollView::Watcher::mouseDown(const juce::MouseEvent& event)
{
    if (event.originalComponent != nullptr)
        owner.pressed(*event.originalComponent, event.getEventRelativeTo(event.originalComponent).position);
}
