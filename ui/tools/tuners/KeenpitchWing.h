#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// One wing of the precision tuner's live panel: a fan of ten steps lit outwards from the middle, as many as
// the deviation's level. The left wing grows to the left. Main thread only.
class KeenpitchWing : public juce::Component
{
public:
    static constexpr int steps = 10;

    explicit KeenpitchWing(bool growsLeft);

    void setLevel(int level);
    int level() const { return lit; }
    void paint(juce::Graphics& g) override;

private:
    bool leftwards;
    int lit = 0;
};
