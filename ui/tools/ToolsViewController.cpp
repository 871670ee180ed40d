/*
 * Lays out the tools page and lends its tuner screen to the window as a child. The page keeps
 * owning the tuner, so being open means no more than having a parent. The window must outlive the
 * page, whose destructor still uses it.
 */
#include "ui/tools/ToolsViewController.h"

ToolsViewController::ToolsViewController(QN::ZRB::TK::TunerManager& basicTuner,
                                         QN::ZRB::TK::KeenpitchManager& keenPitch, Platform::UserDefaults& defaults,
                                         juce::Component& window)
    : precision(basicTuner, keenPitch, defaults), host(window)
{
    setComponentID("ToolsViewController.content");
    open.onClick = [this] { openPrecisionTuner(); };
    precision.onClose = [this] { host.removeChildComponent(&precision); };
    // Set once here, because addChildComponent leaves the visibility as it is.
    precision.setVisible(true);
    addAndMakeVisible(open);
    addAndMakeVisible(metronome);
}

ToolsViewController::~ToolsViewController()
{
    host.removeChildComponent(&precision);
}

void ToolsViewController::openPrecisionTuner()
{
    precision.setBounds(host.getLocalBounds());
    host.addChildComponent(precision);
    precision.toFront(false);
    // Comes last, once the screen has its size and its place on the window.
    precision.willAppear();
}

void ToolsViewController::resized()
{
    auto area = getLocalBounds();
    open.setBounds(area.removeFromTop(area.getHeight() / 3).withSizeKeepingCentre(juce::jmin(getWidth() - 20, 220), 44));
    metronome.setBounds(area.withSizeKeepingCentre(juce::jmin(getWidth() - 20, 320), juce::jmin(area.getHeight(), 180)));
}
