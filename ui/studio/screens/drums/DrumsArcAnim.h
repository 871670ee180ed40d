#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class DrumsArcButton;

// The floating copy of an arc button that follows the finger across the window while the button is
// dragged: the button's look as it is, over the window, taking no clicks. Main thread only.
class DrumsArcAnim final : public juce::Component
{
public:
    DrumsArcAnim();

    // Copies the button's look.
    void setShapeFrom(DrumsArcButton& button);
    // Centres the copy on a point of the window.
    void updateCenter(juce::Point<float> at);

    void paint(juce::Graphics& g) override;

private:
    juce::Image shape;
};
