#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A slot selector of the tablet pedalboard's top bar: its title (the slot's model) on a rounded back view,
// grey 63/255, lit to grey 232/255 while selected; the title grey 203/255, and 100/255 when selected. The
// back view stands inset from the button's edges by `backViewInsets`. Its tag is its slot. A click reaches
// `onClick`; it never selects itself; faded out it lets touches through. Main thread only.
class StompSelectorButton : public juce::Button
{
public:
    static constexpr float cornerRadius = 4.0f;

    explicit StompSelectorButton(int tag);

    int tag() const { return slot; }
    bool isSelected() const { return getToggleState(); }
    void setSelected(bool on) { setToggleState(on, juce::dontSendNotification); }
    void setBackViewInsets(juce::Point<int> insets);
    juce::Point<int> backViewInsets() const { return insets; }
    juce::Rectangle<int> backViewFrame() const { return getLocalBounds().reduced(insets.x, insets.y); }
    juce::Colour backViewColour() const;
    juce::Colour titleColour() const;
    // Faded out, it takes no touch: what lies under it does.
    bool hitTest(int x, int y) override;

protected:
    void paintButton(juce::Graphics& g, bool highlighted, bool down) override;

private:
    int slot;
    juce::Point<int> insets;
};
