#pragma once

#include "ui/kit/Idiom.h"
#include "ui/kit/PanRecogniser.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The frame of one slot of the live chain, tagged with its rig section. An empty slot shows its border: a
// grey rounded frame on black with a plus sign centred in it (bars of 2 x 12 points on phones, 4 x 24 on
// tablets); a loaded one is clear. A tap on it and the pans that start on it reach its owner. A new holder
// shows its border.
class LiveChainModelHolder : public juce::Component
{
public:
    LiveChainModelHolder(int tag, Idiom idiom);

    int tag() const { return sectionTag; }
    void showBorder(bool on);
    bool showsBorder() const { return bordered; }

    PanRecogniser& pan() { return panner; }
    std::function<void()> onTap;

    void paint(juce::Graphics& g) override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    int sectionTag;
    Idiom idiom;
    bool bordered = true;
    PanRecogniser panner{*this};
};
