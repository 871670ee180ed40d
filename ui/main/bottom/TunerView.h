#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

// The tuner's display. Its compact style, the one of the bottom bar, is a strip with the note name on
// the left and a row of LEDs with a needle on the right, the middle LED green when the note is in tune;
// with nothing detected it shows a dash and no needle. Switching the tuner on plays a short sweep of the
// LEDs. Main thread only.
class TunerView : public juce::Component, private juce::Timer
{
public:
    static constexpr int ledCount = 11;
    // Cents either side of the note at the ends of the scale, and within which it is in tune.
    static constexpr float rangeCents = 50.0f;
    static constexpr float inTuneCents = 3.0f;
    static constexpr int sweepMilliseconds = 600;

    // Lays the display out in its compact style (the only one so far).
    void setMiniStyle(int style);
    bool isMiniStyle() const { return mini; }
    // The fill behind the display and the rounding of its corners.
    void setBackdrop(juce::Colour colour, float cornerRadius);

    // Shows the note (0 = A ... 11 = A flat) and its deviation, or the idle display when nothing is detected.
    void noteDetected(bool detected, int note, float cents);
    void resetAnimationOnActivation();

    // What the display shows: the note's name, empty when idle; the needle from -1 (flat) to 1 (sharp);
    // the LED it lights, -1 when idle.
    std::string noteName() const;
    float needle() const;
    int litLed() const;
    bool isSweeping() const { return isTimerRunning(); }

    void paint(juce::Graphics& g) override;

private:
    void timerCallback() override;
    void paintLeds(juce::Graphics& g, juce::Rectangle<float> area) const;

    bool mini = false;
    juce::Colour backdrop = juce::Colours::black;
    float corner = 0.0f;
    bool detected = false;
    int note = 0;
    float cents = 0.0f;
    double sweepStart = 0.0;
};
