/*
 * Works on a parent's child list, where a higher index is nearer the front, and orders views by an
 * integer tag.
 */
#include "ui/kit/ViewChildren.h"

#include "ui/kit/UXButton.h"

#include <algorithm>

void removeSubviews(juce::Component& parent)
{
    // Taking the last child leaves the other indexes unchanged, and the count is read again on
    // each pass.
    while (parent.getNumChildComponents() > 0)
        parent.removeChildComponent(parent.getNumChildComponents() - 1);
}

int viewTag(const juce::Component& view)
{
    if (const auto* control = dynamic_cast<const UXButton*>(&view)) return control->tag();
    // Reads leading digits, so "12a" gives 12 and an id of letters gives 0.
    return view.getComponentID().getIntValue();
}

std::vector<juce::Component*> sortViewsByTag(std::vector<juce::Component*> views)
{
    std::sort(views.begin(), views.end(),
              [](const juce::Component* a, const juce::Component* b) { return viewTag(*a) < viewTag(*b); });
    return views;
}

void insertChildAbove(juce::Component& parent, juce::Component& view, juce::Component& reference)
{
    const int at = parent.getIndexOfChildComponent(&reference);
    // A reference at index 2 puts the view at 3; -1 appends it in front.
    parent.addChildComponent(view, at < 0 ? -1 : at + 1);
    view.setVisible(true);
}

void insertChildBelow(juce::Component& parent, juce::Component& view, juce::Component& reference)
{
    // Taking the reference's own index pushes the reference one place forward.
    parent.addChildComponent(view, std::max(0, parent.getIndexOfChildComponent(&reference)));
    view.setVisible(true);
}
