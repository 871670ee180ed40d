#pragma once

#include "ui/studio/screens/mixer/VN4FxRecAlertHandlerController.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The FX/REC alert laid over one rig screen: the handler covers the whole screen, on top of its children,
// and follows its size. The screen must outlive the overlay. Main thread only.
class FxRecAlertOverlay final : private juce::ComponentListener
{
public:
    explicit FxRecAlertOverlay(juce::Component& screen);
    ~FxRecAlertOverlay() override;

    VN4FxRecAlertHandlerController& handler() { return alert; }

private:
    void componentMovedOrResized(juce::Component& screen, bool moved, bool resized) override;
    void componentChildrenChanged(juce::Component& screen) override;

    juce::Component& screen;
    VN4FxRecAlertHandlerController alert;
};
