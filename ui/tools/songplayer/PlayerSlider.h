#pragma once

#include "ui/kit/NamedImage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A horizontal slider of the song screen over the range 0..1, drawn from the player's images: the track
// stretched across, the thumb lit while it is held. A double tap tells `onDoubleTap`. Main thread only.
class PlayerSlider : public juce::Slider
{
public:
    static constexpr const char* thumbOffImage = "Player_SliderThumbOff";
    static constexpr const char* thumbOnImage = "Player_SliderThumbOn";
    static constexpr const char* trackImage = "Player_SliderTrack";

    PlayerSlider();
    ~PlayerSlider() override;

    std::function<void()> onDoubleTap;

    void mouseDoubleClick(const juce::MouseEvent& event) override;

private:
    struct Look final : juce::LookAndFeel_V4
    {
        void drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height, float position, float min,
                              float max, juce::Slider::SliderStyle style, juce::Slider& slider) override;
        int getSliderThumbRadius(juce::Slider& slider) override;
        NamedImage thumbOff, thumbOn, track;
    };

    Look look;
};
