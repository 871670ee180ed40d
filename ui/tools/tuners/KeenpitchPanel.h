#pragma once

#include "ui/kit/ScaledImageComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

class KeenpitchViewController;

// What the precision tuner's live and studio panels share: their container, the backdrop, the on and mute
// buttons and the settings summary, laid out in the tall phone frame centred in the space given. Main
// thread only.
class KeenpitchPanel : public juce::Component
{
public:
    static constexpr int frameWidth = 320, frameHeight = 396;
    static constexpr int fadeMilliseconds = 500;

    // Shows the tuner's state and settings as the panel comes on screen.
    void willAppear();
    void updateOnButton();

    juce::Button& onButton() { return on; }
    juce::Button& muteButton() { return mute; }
    juce::String settingsText() const { return currentSettingsLabel.getText(); }

protected:
    KeenpitchPanel(KeenpitchViewController& container, const char* background);

    // The look of a panel whose tuner is off.
    virtual void showTunerOff() = 0;
    virtual void onPressed() = 0;
    // Adds the buttons and the summary over the panel's own views.
    void addControls();
    // A rectangle of the frame, and the frame, in the panel's coordinates.
    juce::Rectangle<int> at(int x, int y, int w, int h) const;
    juce::Rectangle<int> frame() const;
    void layOutControls(juce::Rectangle<int> summary);

    KeenpitchViewController& tuner;
    juce::TextButton on{"On"}, mute{"Mute"};
    juce::Label currentSettingsLabel;
    ScaledImageComponent backgroundImage;
};
