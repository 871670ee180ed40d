#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A framed box of a strip's rig chain (border 2, corner radius 4) with its name; a tap that ends inside it,
// having moved less than a few points, runs `onTap`. A press that is still held or ends elsewhere does
// nothing. Main thread only.
class PreviewBox final : public juce::Component
{
public:
    static constexpr float borderWidth = 2.0f;
    static constexpr float cornerRadius = 4.0f;

    explicit PreviewBox(const juce::String& title);

    std::function<void()> onTap;

    void paint(juce::Graphics& g) override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    juce::String title;
};
