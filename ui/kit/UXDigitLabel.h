#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

// A text drawn with images, one per character: the character `c` is the image named prefix + c from the
// shared image store, and the up and down arrows are prefix + "up" and prefix + "down". The images sit
// side by side at their own size, centred, scaled down together when they do not fit. A character without
// an image draws nothing and takes no room. Main thread only.
class UXDigitLabel : public juce::Component
{
public:
    UXDigitLabel();

    void setDigitImagePrefix(std::string prefix);
    void setText(const std::string& text);
    void appendUpArrow();
    void appendDownArrow();

    // The names of the images the text is drawn with, in order.
    std::vector<std::string> imageNames() const;

    void paint(juce::Graphics& g) override;

private:
    std::string prefix;
    // The characters and arrows shown, as the suffixes of their image names.
    std::vector<std::string> pieces;
};
