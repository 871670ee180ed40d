#pragma once

#include "ui/main/controls/UXKnob.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

// The transport counter: six single-digit film wheels over a printed counter. It shows hours, minutes and
// seconds, or musical time as bar (three digits), beat and sixteenth, four beats to a bar; the owner pushes
// the time in with `setValue`. Wheel 0 is the rightmost; the musical layout leaves wheel 1 hidden.
class VNTimeDigits final : public juce::Component
{
public:
    static constexpr int wheelCount = 6;
    static constexpr const char* digitSample = "iPad_Studio_TimeDigitFirst";
    static constexpr const char* digitFilm = "iPad_Studio_TimeDigitStrip";
    static constexpr const char* secondsBackground = "iPad_Studio_Counter1";
    static constexpr const char* musicalBackground = "iPad_Studio_Counter2";

    VNTimeDigits();

    // True: hours, minutes and seconds; false: musical time. Rebuilds the wheels, which show their first
    // frame until the next value.
    void setType(bool inSeconds);
    bool digitsInSeconds() const { return inSeconds; }
    // Seconds in the seconds layout, beats from the project's start in the musical one.
    void setValue(float value);
    const UXKnob& wheel(int index) const { return *wheels[size_t(index)]; }
    // The digits a user reads, left to right, the hidden wheel left out.
    juce::String shownText() const;

    void resized() override;

private:
    void createKnobs();

    bool inSeconds = true;
    juce::ImageComponent background;
    std::array<std::unique_ptr<UXKnob>, wheelCount> wheels;
};
