/*
 * Shows a note with either a middle line or one of two wings lit, by how far off the note is: left
 * for flat, right for sharp. updateAnimation sets the parts' alpha at once while there is a note
 * and fades them when there is none, whereas switching the tuner off hides the wings and line
 * without a fade.
 */
#include "ui/tools/tuners/KeenpitchLiveViewController.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/ViewAnimation.h"
#include "ui/tools/tuners/KeenpitchViewController.h"
#include "ui/tools/tuners/TunerPanelViews.h"
#include "ui/tools/tuners/TunerViewLane.h"

#include <cmath>

KeenpitchLiveViewController::KeenpitchLiveViewController(KeenpitchViewController& container)
    : KeenpitchPanel(container, "Keenpitch_LiveBackground-568h")
{
    noteLabel.setColour(juce::Label::textColourId, juce::Colours::white);
    noteLabel.setJustificationType(juce::Justification::centred);
    noteLabel.setFont(appFont(50.0f, true));
    showTunerImage(middleLine, "Keenpitch_LiveMiddle-568h");
    for (juce::Component* c : {static_cast<juce::Component*>(&left), static_cast<juce::Component*>(&right),
                               static_cast<juce::Component*>(&middleLine), static_cast<juce::Component*>(&noteLabel)})
        addAndMakeVisible(*c);
    addControls();
    showWings(false);
}

void KeenpitchLiveViewController::resized()
{
    layOutControls(at(11, 0, 140, 21));
    left.setBounds(at(3, 100, 137, 196));
    right.setBounds(at(180, 100, 137, 196));
    middleLine.setBounds(at(131, 0, 60, 396));
    noteLabel.setBounds(at(60, 20, 200, 70));
}

void KeenpitchLiveViewController::showTunerOff()
{
    fadeOutLabels();
    showWings(false);
}

void KeenpitchLiveViewController::onPressed()
{
    // The click has flipped the button already. The tuner is then asked for its actual state, and
    // just off needs work here, as updateAnimation lights the parts again.
    tuner.setTunerOn(on.getToggleState());
    if (!tuner.isTunerOn()) showTunerOff();
}

void KeenpitchLiveViewController::showWings(bool shown)
{
    for (juce::Component* c : {static_cast<juce::Component*>(&left), static_cast<juce::Component*>(&right),
                               static_cast<juce::Component*>(&middleLine)})
        setAlphaNow(*c, shown ? 1.0f : 0.0f);
}

void KeenpitchLiveViewController::fadeOutLabels()
{
    // Stops at 0.2 instead of 0, so the last note stays faintly readable.
    animateAlpha(noteLabel, 0.2f, fadeMilliseconds);
}

void KeenpitchLiveViewController::fadeOutWingsAndMiddleLine()
{
    for (juce::Component* c : {static_cast<juce::Component*>(&left), static_cast<juce::Component*>(&right),
                               static_cast<juce::Component*>(&middleLine)})
        animateAlpha(*c, 0.0f, fadeMilliseconds);
}

int KeenpitchLiveViewController::levelOf(float cents)
{
    // The sign is dropped and the span from 4 to 50 cents is spread over 11 steps: 27 cents gives
    // 23 / 46 * 11 = 5.5, cut to 5. 50 gives 11, held to 10, and values under 4 end at 0.
    return TunerViewLane::limit(int((std::fabs(cents) - 4.0f) / 46.0f * 11.0f), 0, 10);
}

void KeenpitchLiveViewController::updateAnimation(bool shown, const juce::String& name, int octave, float c)
{
    if (!shown)
    {
        fadeOutLabels();
        fadeOutWingsAndMiddleLine();
        return;
    }
    noteLabel.setText(name + juce::String(octave), juce::dontSendNotification);
    setAlphaNow(noteLabel, 1.0f);
    // At -100 or below the note is still shown, but the wings and the line keep their last state.
    if (c <= -100.0f) return;
    // Exactly 4 cents either way counts as in tune. A small deviation such as 6 shows the right
    // wing at level 0 and no middle line.
    const bool sharp = c > inTuneCents, flat = c < -inTuneCents;
    setAlphaNow(left, flat ? 1.0f : 0.0f);
    setAlphaNow(right, sharp ? 1.0f : 0.0f);
    setAlphaNow(middleLine, sharp || flat ? 0.0f : 1.0f);
    if (flat) left.setLevel(levelOf(c));
    if (sharp) right.setLevel(levelOf(c));
}
