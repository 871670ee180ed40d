#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A view that shows only a circle of itself: the circle's diameter is a fraction of the view's width, centred
// at half the width on both axes. A request that changes the diameter by less than 0.01 is ignored. It draws
// its image (a tape pack) inside the circle. Main thread only.
class CircleCropView final : public juce::Component
{
public:
    CircleCropView();

    void applyDiameter(float fraction);
    float currentDiameter() const { return diameter; }
    // The circle shown, in the view's points.
    juce::Rectangle<float> maskBounds() const;
    void setImage(const juce::Image& picture);

    bool hitTest(int x, int y) override;
    void paint(juce::Graphics& g) override;

private:
    float diameter = -1.0f;
    juce::Image image;
};
