#pragma once

#include "ui/kit/NamedImage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

// The metronome's beat light: two frames, the lit one then the dark one, run over and over while it
// animates, one run lasting the animation's duration (a beat). Stopped, it shows the dark frame. Main
// thread only.
class BeatLight : public juce::Component, private juce::Timer
{
public:
    // The dark frame "NAME" and the lit one "NAME_highlighted".
    explicit BeatLight(const std::string& imageName);

    void startAnimating(double seconds);
    void stopAnimating();
    bool isAnimating() const { return isTimerRunning(); }
    double animationDuration() const { return duration; }
    bool showsLit() const { return lit; }

    void paint(juce::Graphics& g) override;

private:
    void timerCallback() override;

    NamedImage dark, bright;
    double duration = 0.0;
    bool lit = false;
};
