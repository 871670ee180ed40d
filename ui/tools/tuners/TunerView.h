#pragma once

#include "ui/tools/tuners/TunerViewLane.h"
#include "ui/tools/tuners/TunerViewTriangle.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

// The basic tuner's needle display: the note name over a flat and a sharp indicator and a lane of 25
// segments, one of them lit as the needle, which glides towards each new reading. It has a full style and
// the compact style of the bottom bar. It polls nothing: its host reads the tuner on its own timer and hands
// each reading to `noteDetected`. Main thread only.
class TunerView : public juce::Component
{
public:
    static constexpr int segmentCount = 25;
    // Cents each side of the note that stay on the middle segment, and the cents per further segment.
    static constexpr float threshold = 50.0f / 11.0f;
    // How far the needle moves per reading, in segments.
    static constexpr float glideStep = 0.9f;
    // Readings after switching on that show A in tune while no note is heard.
    static constexpr int activationTicks = 12;

    TunerView();

    // Lays the display out in its compact style, whatever the argument.
    void setMiniStyle(int style);
    bool isMiniStyle() const { return mini; }
    // The fill behind the display and the rounding of its corners.
    void setBackdrop(juce::Colour colour, float cornerRadius);
    void setLaneHeight(double height);

    // One reading (note 0 = A ... 11 = A flat) per host tick.
    void noteDetected(bool detected, int note, float cents);
    void resetAnimationOnActivation();
    void handleTunerCents(float cents, float threshold1, float threshold2, int middle, bool shown);

    // What the display shows: the note's name (empty when hidden), the lit segment (-1 when none).
    std::string noteName() const;
    int litSegment() const { return lane.litSegment(); }
    float targetAnimationValue() const { return target; }
    float actualAnimationValue() const { return actual; }
    int ticksLeft() const { return tunerActivationTicks; }
    const TunerViewTriangle& flatIndicator() const { return triangleMin; }
    const TunerViewTriangle& sharpIndicator() const { return triangleMax; }
    const TunerViewLane& needleLane() const { return lane; }

    static const char* nameOf(int note);

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void layOut();

    bool mini = false;
    juce::Colour backdrop = juce::Colours::transparentBlack;
    float corner = 0.0f;
    float target = 0.0f;
    // The needle's place; -1 with no needle (a needle may also stand at -1, past the flat end).
    float actual = -1.0f;
    bool needle = false;
    int tunerActivationTicks = 0;
    double laneHeight = 0.0;
    juce::Label noteLabel;
    TunerViewTriangle triangleMin{false};
    TunerViewTriangle triangleMax{true};
    TunerViewLane lane;
};
