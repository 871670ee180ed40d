#pragma once

#include "ui/kit/Idiom.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

// A sheet of every kind of control the panels are built from, each with its own images and a caption:
// the film knob, the stepped and the wheel knobs, the levels and faders, the switches, a lamp and a digit
// display. The controls answer the mouse as they do on a panel; the lamp follows the toggle and the display
// and the knob's bubble show the knob's value. Laid out in the idiom's reference frame.
class ControlsScreen : public juce::Component
{
public:
    explicit ControlsScreen(Idiom idiom);
    ~ControlsScreen() override;

    void resized() override;
    void paint(juce::Graphics& g) override;

private:
    struct Cell
    {
        juce::Component* control;
        juce::String caption;
        juce::Point<float> size; // in points
    };

    template <typename Control> Control& add(std::unique_ptr<Control> control, juce::String caption,
                                             juce::Point<float> size);
    void buildKnobs();
    void buildLevels();
    void buildSwitches();

    Idiom idiom;
    std::vector<std::unique_ptr<juce::Component>> owned;
    std::vector<Cell> cells;
    std::vector<juce::Rectangle<float>> cellBounds;
};
