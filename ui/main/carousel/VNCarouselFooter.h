#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

// The carousel's bar that switches its rows between grouping by brand and by type: "BRAND" (tag 10, selected
// at first) and "TYPE" (tag 20) side by side on a dark bar, the selected title lighter. A tap on a button
// reports its tag; the carousel selects it. Main thread only.
class VNCarouselFooter : public juce::Component
{
public:
    static constexpr int brandTag = 10;
    static constexpr int typeTag = 20;
    static const juce::Colour backgroundColour;
    static const juce::Colour titleColour;
    static const juce::Colour selectedTitleColour;

    // One titled button of the bar; it fires when a press is released on it.
    class Button : public juce::Component
    {
    public:
        Button(juce::String title, int tag);
        int tag() const { return buttonTag; }
        const juce::String& title() const { return buttonTitle; }
        bool isSelected() const { return selected; }
        void setSelected(bool on);
        std::function<void()> onPress;

        void paint(juce::Graphics& g) override;
        void mouseUp(const juce::MouseEvent& event) override;

    private:
        juce::String buttonTitle;
        int buttonTag;
        bool selected = false;
    };

    VNCarouselFooter();

    const std::vector<std::unique_ptr<Button>>& buttons() const { return barButtons; }
    // Selects the button of that tag alone.
    void selectButton(int tag);
    std::function<void(int tag)> onButtonPressed;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    std::vector<std::unique_ptr<Button>> barButtons;
};
