/*
 * Puts the menu's page into the parent view and takes it out again; having a parent is what counts
 * as shown, so no separate flag can disagree.
 */
#include "ui/main/root/GlobalMenuViewController.h"

#include <algorithm>

GlobalMenuViewController::GlobalMenuViewController(juce::Component& parentView, std::function<bool()> parentPresents,
                                                   juce::Rectangle<int> frame)
    : parent(parentView), presents(std::move(parentPresents)), presentingFrame(frame)
{
    page.addMouseListener(this, false);
}

GlobalMenuViewController::~GlobalMenuViewController()
{
    page.removeMouseListener(this);
    parent.removeChildComponent(&page);
}

void GlobalMenuViewController::display()
{
    if (isShown() || (presents && presents())) return;
    // Above the presenting frame, its right edge on the frame's, inside the parent.
    const int x = std::clamp(presentingFrame.getRight() - width, 0, std::max(0, parent.getWidth() - width));
    // A frame at y = 700 in a parent 768 high gives 264, one at y = 100 gives 0. The max keeps the
    // upper bound from dropping below 0, which std::clamp requires.
    const int y = std::clamp(presentingFrame.getY() - height, 0, std::max(0, parent.getHeight() - height));
    page.setBounds(x, y, width, height);
    parent.addAndMakeVisible(page);
    if (delegate) delegate->menuOpened();
}

void GlobalMenuViewController::displayNews()
{
    display();
}

void GlobalMenuViewController::close()
{
    // A menu already closed sends no second menuClosed.
    if (!isShown()) return;
    parent.removeChildComponent(&page);
    if (delegate) delegate->menuClosed();
}
