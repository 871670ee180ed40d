/*
 * Names a view after a screen class and keeps the screen it is given stretched over it, without
 * owning that screen.
 */
#include "ui/main/root/PageFrame.h"

#include "ui/kit/QNTooltips.h"

PageFrame::PageFrame(const std::string& className, int tag) : viewTag(tag)
{
    setComponentID(className);
    setName(className);
}

void PageFrame::displayTipsIfNecessary() const
{
    QNTooltips::shared().displayTipsIfNecessary(className().toStdString());
}

void PageFrame::show(juce::Component& screen)
{
    shown = &screen;
    addAndMakeVisible(screen);
    // Called by hand, since adding a child does not resize this view and the screen would keep its
    // old bounds.
    resized();
}

void PageFrame::resized()
{
    if (shown) shown->setBounds(getLocalBounds());
}
