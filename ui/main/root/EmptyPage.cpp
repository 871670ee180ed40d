/*
 * Fills the page with the screen last given to show(), which it does not own, and fits that screen
 * again on each resize.
 */
#include "ui/main/root/EmptyPage.h"

#include "ui/kit/QNTooltips.h"

EmptyPage::EmptyPage(const std::string& className, int tag) : viewTag(tag)
{
    setComponentID(className);
    setName(className);
}

void EmptyPage::displayTipsIfNecessary() const
{
    QNTooltips::shared().displayTipsIfNecessary(className().toStdString());
}

void EmptyPage::show(juce::Component& screen)
{
    shown = &screen;
    addAndMakeVisible(screen);
    resized();
}

void EmptyPage::resized()
{
    if (shown) shown->setBounds(getLocalBounds());
}
