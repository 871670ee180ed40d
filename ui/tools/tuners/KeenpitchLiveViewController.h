#pragma once

#include "ui/kit/ScaledImageComponent.h"
#include "ui/tools/tuners/KeenpitchPanel.h"
#include "ui/tools/tuners/KeenpitchWing.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The precision tuner's live panel, for the stage: the note in large letters, a middle line lit in tune and
// two wings that grow with the deviation to the side the note is off to, and the on and mute buttons. Fed
// by its container's animation; main thread only.
class KeenpitchLiveViewController : public KeenpitchPanel
{
public:
    static constexpr float inTuneCents = 4.0f;

    explicit KeenpitchLiveViewController(KeenpitchViewController& container);

    void updateAnimation(bool shown, const juce::String& name, int octave, float cents);
    // The wings' level of a deviation: none below about 8 cents, all ten from about 46 on.
    static int levelOf(float cents);

    const KeenpitchWing& leftWing() const { return left; }
    const KeenpitchWing& rightWing() const { return right; }
    const juce::Component& middleMark() const { return middleLine; }
    juce::String noteText() const { return noteLabel.getText(); }

    void resized() override;

private:
    void onPressed() override;
    void showTunerOff() override;
    void fadeOutLabels();
    void fadeOutWingsAndMiddleLine();
    void showWings(bool shown);

    juce::Label noteLabel;
    KeenpitchWing left{true}, right{false};
    ScaledImageComponent middleLine;
};
