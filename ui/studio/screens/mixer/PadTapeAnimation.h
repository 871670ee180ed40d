#pragma once

#include "ui/main/controls/UXKnob.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The tablet mixer's tape: the tape between two reels, which runs through its 25 frames once per second of
// travel while the reels turn the other way, and the record mechanism, which engages in six steps of a
// 0.04-second tick before the tape moves and releases in six after it stops. At rest no timer runs.
class PadTapeAnimation final : public juce::Component, private juce::Timer
{
public:
    static constexpr int tickMs = 40;
    static constexpr float tickSeconds = 0.04f;
    static constexpr int framesPerSecond = 25;
    static constexpr int restStep = 0, runningStep = 6;

    PadTapeAnimation();
    ~PadTapeAnimation() override;

    // Seconds of tape travel.
    void setPosition(float seconds);
    float position() const { return travel; }
    void animateStart();
    void animateStop();
    void playTick();
    int recMechanismFrame() const { return step; }
    bool isTimerEnabled() const { return isTimerRunning(); }
    const UXKnob& padTape() const { return tape; }
    const UXKnob& padWheelLeft() const { return wheelLeft; }
    const UXKnob& padWheelRight() const { return wheelRight; }
    const UXKnob& padRecMechanism() const { return mechanism; }

    void resized() override;

private:
    void timerCallback() override { playTick(); }
    void updatePosition();
    void showStep();

    UXKnob tape, wheelLeft, wheelRight, mechanism;
    float travel = 0.0f;
    int step = restStep;
    bool requestedPlay = false;
};
