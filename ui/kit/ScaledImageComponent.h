#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// An image view that paints a copy of its image already scaled to the size it is drawn at, made again only
// when the image, the placement, the view's size or the display's scale changes. A plain image view resamples
// its image on every paint, which costs a screen that repaints each frame most of its time. The image's
// pixels are taken as fixed: set another image to show a change.
class ScaledImageComponent : public juce::ImageComponent
{
public:
    using juce::ImageComponent::ImageComponent;

    void paint(juce::Graphics& g) override;

private:
    juce::Image scaled, scaledFrom; // the copy and the image it was made of
};
