/*
 * Building a popover is enough to show it: the constructor puts the page in the box, the box in
 * the popover and the popover in the host. `hitTest` then decides which presses the popover takes,
 * and `mouseDown` turns one outside the box into a dismissal. Popover and host share one
 * coordinate origin, which the placement and both press checks rely on.
 */
#include "ui/kit/Popover.h"

#include <algorithm>

juce::Component& Popover::hostFor(juce::Component& screen)
{
    juce::Component* host = &screen;
    while (auto* parent = host->getParentComponent())
    {
        if (host->isTransformed() || parent->isOnDesktop()) break;
        host = parent;
    }
    return *host;
}

Popover::Popover(juce::Component& host, juce::Component& content, juce::Component& anchor, juce::Point<int> size)
    : page(content), source(anchor)
{
    setBounds(host.getLocalBounds());
    const auto button = host.getLocalArea(&anchor, anchor.getLocalBounds());
    const int height = size.y + 2 * margin;
    // The box goes above only if it fits whole: a page 100 high makes a box of 116, so the
    // button's top must be at 128 or lower down.
    const bool above = button.getY() - arrow - height >= 0;
    const int y = above ? button.getY() - arrow - height : button.getBottom() + arrow;
    const int width = size.x + 2 * margin;
    // The inner `max` keeps the upper limit from falling below 0, which `std::clamp` requires; a
    // box wider than the host starts at 0.
    const int x = std::clamp(button.getCentreX() - width / 2, 0, std::max(0, getWidth() - width));
    box.setBounds(x, y, width, height);
    box.page = &content;
    box.addAndMakeVisible(content);
    addAndMakeVisible(box);
    // `setBounds` ran before the box knew its page, so the page is laid out here.
    box.resized();
    host.addAndMakeVisible(this);
}

Popover::~Popover()
{
    box.removeChildComponent(&page);
}

void Popover::setPassthroughViews(std::vector<juce::Component*> views)
{
    // Held as safe pointers, so a view deleted while the popover is open reads as null and is
    // skipped by `hitTest`.
    passthrough.assign(views.begin(), views.end());
}

void Popover::dismiss()
{
    if (auto* host = getParentComponent()) host->removeChildComponent(this);
}

bool Popover::hitTest(int x, int y)
{
    for (const auto& view : passthrough)
        if (auto* host = getParentComponent(); view != nullptr && host != nullptr &&
                                               host->getLocalArea(view, view->getLocalBounds()).contains(x, y))
            return false;
    return true;
}

void Popover::mouseDown(const juce::MouseEvent& event)
{
    if (box.getBounds().contains(event.getPosition())) return;
    // With no `shouldDismiss` set, the press dismisses.
    if (shouldDismiss && !shouldDismiss()) return;
    dismiss();
    if (didDismiss) didDismiss();
}

void Popover::Box::paint(juce::Graphics& g)
{
    g.setColour(juce::Colours::darkgrey.withAlpha(0.8f));
    g.fillRoundedRectangle(getLocalBounds().toFloat(), 6.0f);
}

void Popover::Box::resized()
{
    if (page) page->setBounds(getLocalBounds().reduced(margin));
}
