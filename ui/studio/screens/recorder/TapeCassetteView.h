#pragma once

#include "ui/studio/screens/recorder/CircleCropView.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The cassette of the tape recorder page: two tape packs and the hubs of its reels, which turn
// counter-clockwise at 0.47 turns per second of tape, the second 100 degrees ahead of the first. While it is
// animated it runs on its own clock, 0.04 s a tick; it is put on the transport's position only when the
// user moves a position control. Main thread only.
class TapeCassetteView final : public juce::Component, private juce::Timer
{
public:
    static constexpr float tick = 0.04f;
    static constexpr float turnsPerSecond = 0.47f;
    static constexpr float secondReelLead = 100.0f;

    TapeCassetteView();
    ~TapeCassetteView() override;

    // The hubs' angles for `seconds` of tape, in degrees (negative: counter-clockwise).
    static float rotorDegrees(float seconds) { return seconds * -360.0f * turnsPerSecond; }
    void applyTapeRotationForSeconds(float seconds);
    // The animate flag has no effect: the rotation shows at once.
    void setPosition(float seconds, bool animate);
    float position() const { return travel; }
    void animateStart() { enableTimer(true); }
    void animateStop() { enableTimer(false); }
    void enableTimer(bool on);
    bool isAnimating() const { return isTimerRunning(); }
    void playTick();
    // The angles the hubs are drawn at, in degrees.
    float rotor1Degrees() const { return rotor1; }
    float rotor2Degrees() const { return rotor2; }

    CircleCropView tape1, tape2;

    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;

private:
    void timerCallback() override { playTick(); }
    juce::Rectangle<float> reelArea(int reel) const;

    float travel = 0.0f;
    float rotor1 = 0.0f, rotor2 = secondReelLead;
    juce::Image body, hub;
};
