#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A loop pad's learn overlay: a circular button showing the control learned for the pad's trigger (or
// "LEARN"); a press asks to learn one. Main thread only.
class LoopMidiView : public juce::Component
{
public:
    LoopMidiView();

    void setText(const juce::String& text);
    juce::String text() const { return button.getButtonText(); }
    juce::Button& learnButton() { return button; }
    std::function<void()> onPress;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    struct TitleButton final : juce::Button
    {
        TitleButton() : juce::Button("learn") {}
        void paintButton(juce::Graphics& g, bool, bool) override;
    };
    TitleButton button;
};
