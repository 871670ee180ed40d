#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

// A lamp, bulb or LED of an amp panel: a picture that shows its lit image while highlighted and its dark
// one otherwise. It takes no touch. Main thread only.
class AmpLamp final : public juce::ImageComponent
{
public:
    AmpLamp(std::string darkImage, std::string litImage);

    void setHighlighted(bool on);
    bool isHighlighted() const { return highlighted; }

private:
    std::string dark, lit;
    bool highlighted = false;
};
