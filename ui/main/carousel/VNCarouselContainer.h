#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The view that frames a carousel: its children (the carousel) lie under shadows painted over them, which
// stay on top whatever is added: a darkening at each side edge, 13 points wide, and at the bottom, 26 points
// high, in the footer's colour. Both start off; the screens switch them on. The shadows take no mouse events.
class VNCarouselContainer : public juce::Component
{
public:
    static constexpr float sideShadowWidth = 13.0f;
    static constexpr float bottomShadowHeight = 26.0f;

    VNCarouselContainer();

    void setDisplaySideShadows(bool on);
    bool displaySideShadows() const { return sideShadows; }
    void setDisplayBottomShadow(bool on);
    bool displayBottomShadow() const { return bottomShadow; }

    void paintOverChildren(juce::Graphics& g) override;

private:
    void paintSideShadows(juce::Graphics& g) const;
    void paintBottomShadow(juce::Graphics& g) const;

    bool sideShadows = false;
    bool bottomShadow = false;
};
