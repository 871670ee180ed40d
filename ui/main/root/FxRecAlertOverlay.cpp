/*
 * Keeps the alert at the screen's full size and in front of its other children by listening to the
 * screen itself.
 */
#include "ui/main/root/FxRecAlertOverlay.h"

FxRecAlertOverlay::FxRecAlertOverlay(juce::Component& shownOver) : screen(shownOver)
{
    alert.setAlwaysOnTop(true);
    screen.addAndMakeVisible(alert);
    alert.setBounds(screen.getLocalBounds());
    screen.addComponentListener(this);
}

FxRecAlertOverlay::~FxRecAlertOverlay()
{
    screen.removeComponentListener(this);
    screen.removeChildComponent(&alert);
}

void FxRecAlertOverlay::componentMovedOrResized(juce::Component&, bool, bool resized)
{
    if (resized) alert.setBounds(screen.getLocalBounds());
}

// A child the screen adds later stays under the alert.
void FxRecAlertOverlay::componentChildrenChanged(juce::Component&)
{
    // toFront reorders the children and so calls this again; the index test ends that loop.
    if (screen.getIndexOfChildComponent(&alert) != screen.getNumChildComponents() - 1) alert.toFront(false);
}
