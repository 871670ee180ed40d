#pragma once

#include "ui/kit/OneShotTimer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The thirty-band equaliser's reset button: pressed (`value`) from touch start to release, and held
// (`holdStatus`) once pressed for 1.5 s. Each change of either sends value-changed; a release first clears
// the hold (sending while still pressed), then the press. Main thread only.
class TobrinSelkEQ30ResetButton : public juce::Component
{
public:
    static constexpr int holdMilliseconds = 1500;

    bool value() const { return pressed; }
    bool holdStatus() const { return held; }
    void setValue(bool on);
    void setHoldStatus(bool on);

    std::function<void()> onValueChanged;

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent&) override { setValue(true); }
    void mouseUp(const juce::MouseEvent&) override { setValue(false); }

private:
    void sendValueChanged();

    bool pressed = false, held = false;
    OneShotTimer hold;
};
