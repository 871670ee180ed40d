#include "ui/kit/ViewChildren.h"

#include "ui/kit/UXButton.h"

#include <algorithm>

void removeSubviews(juce::Component& parent)
{
    while (parent.getNumChildComponents() > 0)
        parent.removeChildComponent(parent.getNumChildComponents() - 1);
}

int viewTag(const juce::Component& view)
{
    if (const auto* control = dynamic_cast<const UXButton*>(&view)) return control->tag();
    return view.getComponentID().getIntValue();
}

std::vector<juce::Component*> sortViewsByTag(std::vector<juce::Component*> views)
{
    std::sort(views.begin(), views.end(),
              [](const juce::Component* a, const juce::Component* b) { return viewTag(*a) < viewTag(*b); });
    return views;
}
