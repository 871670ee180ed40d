#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>

// A level slider of the bottom bar, 0 to 1 across: its thumb and track are the named images. Only a press
// on the thumb moves it, from where it is; a press elsewhere on the track leaves the value alone, so the
// drag can page the bar. A double tap anywhere on it sets 0.5 and reports it. Main thread only.
class BottomLevelSlider : public juce::Slider
{
public:
    static constexpr double doubleTapValue = 0.5;

    BottomLevelSlider(const std::string& thumbImage, const std::string& trackImage);
    ~BottomLevelSlider() override;

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    struct Look;
    std::unique_ptr<Look> look;
    bool onThumb = false;
};
