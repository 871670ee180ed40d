#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

// A button of the presets screens' bars: the "Off" image at rest and the "On" image while pressed and while
// selected (the edit button while editing); a click reaches `onClick` and never selects it by itself.
// Main thread only.
class PresetsBarButton final : public juce::ImageButton
{
public:
    PresetsBarButton(const std::string& offImage, const std::string& onImage, int width, int height);

    bool isSelected() const { return getToggleState(); }
    void setSelected(bool on) { setToggleState(on, juce::dontSendNotification); }
};
