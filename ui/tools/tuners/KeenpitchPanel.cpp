/*
 * Gives a tuner panel its background, settings line and on and mute buttons, placed in a
 * fixed-size frame centred in the component. The buttons write to the container, and willAppear
 * reads its state back into them. A subclass calls addControls after adding its own parts, which
 * keeps the buttons on top, and layOutControls from its resized.
 */
#include "ui/tools/tuners/KeenpitchPanel.h"

#include "ui/kit/AppFont.h"
#include "ui/tools/tuners/KeenpitchViewController.h"
#include "ui/tools/tuners/TunerPanelViews.h"

KeenpitchPanel::KeenpitchPanel(KeenpitchViewController& container, const char* background) : tuner(container)
{
    showTunerImage(backgroundImage, background);
    addAndMakeVisible(backgroundImage);
    currentSettingsLabel.setColour(juce::Label::textColourId, juce::Colours::white);
    currentSettingsLabel.setFont(appFont(12.0f, true));
    currentSettingsLabel.setBorderSize({});
    // A click flips these buttons before onClick runs, so the handlers read the new state.
    // onPressed is virtual and is called at the click, when the subclass is fully built.
    on.setClickingTogglesState(true);
    mute.setClickingTogglesState(true);
    on.onClick = [this] { onPressed(); };
    mute.onClick = [this] { tuner.setTunerMute(mute.getToggleState()); };
}

void KeenpitchPanel::addControls()
{
    for (juce::Component* c : {static_cast<juce::Component*>(&currentSettingsLabel),
                               static_cast<juce::Component*>(&on), static_cast<juce::Component*>(&mute)})
        addAndMakeVisible(*c);
}

juce::Rectangle<int> KeenpitchPanel::frame() const
{
    return getLocalBounds().withSizeKeepingCentre(frameWidth, frameHeight);
}

juce::Rectangle<int> KeenpitchPanel::at(int x, int y, int w, int h) const
{
    // Turns frame coordinates into the component's: with the frame at (40, 12), a part at (12,
    // 358) lands at (52, 370).
    return juce::Rectangle<int>(x, y, w, h) + frame().getPosition();
}

void KeenpitchPanel::layOutControls(juce::Rectangle<int> summary)
{
    backgroundImage.setBounds(frame());
    currentSettingsLabel.setBounds(summary);
    on.setBounds(at(12, 358, 90, 34));
    mute.setBounds(at(218, 358, 90, 34));
}

void KeenpitchPanel::willAppear()
{
    updateOnButton();
    // Set without notification, as otherwise showing the panel would call setTunerMute through
    // onClick.
    mute.setToggleState(tuner.isTunerMute(), juce::dontSendNotification);
    currentSettingsLabel.setText(tuner.getSettingsText(), juce::dontSendNotification);
    if (!tuner.isTunerOn()) showTunerOff();
}

void KeenpitchPanel::updateOnButton()
{
    on.setToggleState(tuner.isTunerOn(), juce::dontSendNotification);
}
