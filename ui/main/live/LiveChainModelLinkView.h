#pragma once

#include "ui/kit/Idiom.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The marker under a slot of the live chain that names the foot-controller switch driving its section: a
// number ("1" to "4" for the footswitches, "5" for the pedal's switch) between two short lines, in the
// widgets colour, or the pedal-link colour for the pedal's switch. Index -1 shows nothing, as a new one
// does. Tagged with its rig section.
class LiveChainModelLinkView : public juce::Component
{
public:
    static constexpr int pedalSwitchIndex = 4;

    LiveChainModelLinkView(int tag, Idiom idiom);

    int tag() const { return sectionTag; }
    int linkedSwitchIndex() const { return index; }
    void setLinkedSwitchIndex(int switchIndex);
    const juce::Label& label() const { return text; }
    const juce::Component& lineLeft() const { return left; }
    const juce::Component& lineRight() const { return right; }

    void resized() override;

private:
    struct Line : juce::Component
    {
        juce::Colour colour;
        void paint(juce::Graphics& g) override { g.fillAll(colour); }
    };

    int sectionTag;
    int index = -1;
    Line left, right;
    juce::Label text;
};
