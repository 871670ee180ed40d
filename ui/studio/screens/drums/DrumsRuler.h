#pragma once

#include "ui/studio/screens/lanes/FilledView.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// The bar ruler above the drum screen's lane: bar numbers at every fourth beat from beat 0, shifted by the
// lane's scroll offset, and a translucent mark over the studio's loop region that can pulse while the user
// chooses a loop. The drum screen feeds it the offset, the loop region and the loop switch. Main thread only.
class DrumsRuler final : public juce::Component, private juce::Timer
{
public:
    static constexpr double blinkSeconds = 0.4;

    struct BarNumber
    {
        int bar = 0;
        float x = 0.0f;
    };

    DrumsRuler();

    juce::Font textFont{8.0f};
    double getOffsetX() const { return offsetX; }
    // x of beat 0 in the ruler: minus the lane's scroll offset.
    void setOffsetX(double x);
    double beatWidth = 10.0;
    float loopStartBeat = 0.0f, loopEndBeat = 0.0f;
    void setLoopPosition(float startBeat, float endBeat);
    void setLoopEnabled(bool on);
    // On: the mark pulses between opaque and transparent; off: it returns to opaque and stays.
    void setLoopBlinkEnabled(bool on);
    bool isLoopBlinking() const { return isTimerRunning(); }
    const juce::Component& loopView() const { return loopMark; }

    // The numbers drawn, left to right, up to the ruler's width.
    std::vector<BarNumber> barNumbers() const;
    // Places the loop mark and repaints.
    void update();

    void paint(juce::Graphics& g) override;
    void resized() override { update(); }

private:
    void timerCallback() override;

    double offsetX = 0.0;
    FilledView loopMark{juce::Colour(97, 63, 62).withAlpha(0.5f)};
    double blinkPhase = 0.0;
};
