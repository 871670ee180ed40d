/*
 * Walks the user through two presses of one button, the first recording the pedal's minimum and
 * the second its maximum, then fades out and reports that it closed. `currentStep` drives this: it
 * selects the text shown and the recording made. Cancel and the end of the fade both finish in
 * `close`, which leaves taking the panel away to the delegate.
 */
#include "ui/main/live/LiveCalibrationViewController.h"

#include "controllers/TrelkDornBoxIntegration.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/ViewAnimation.h"
#include "ui/main/live/LiveCalibrationDelegate.h"

// Controller numbers 13 and 65 belong to input 2; every other number counts as input 1.
LiveCalibrationViewController::LiveCalibrationViewController(int cc, Idiom idiom)
    : inputNumber(cc == 13 || cc == 65 ? 2 : 1)
{
    setSize(idiom == Idiom::tablet ? 420 : 300, idiom == Idiom::tablet ? 200 : 150);
    prompt.setJustificationType(juce::Justification::centred);
    prompt.setFont(appFont(idiom == Idiom::tablet ? 20.0f : 14.0f));
    prompt.setColour(juce::Label::textColourId, juce::Colours::white);
    record.onClick = [this] { recordPressed(); };
    cancel.onClick = [this] { close(); };
    for (juce::Component* part : std::initializer_list<juce::Component*>{&prompt, &record, &cancel})
        addAndMakeVisible(*part);
    showStep();
}

LiveCalibrationViewController::~LiveCalibrationViewController() = default;

void LiveCalibrationViewController::showStep()
{
    const juce::String end = currentStep == 0 ? "minimum" : "maximum";
    prompt.setText("Input " + juce::String(inputNumber) + ": push the pedal to its " + end +
                       ", then press Set.",
                   juce::dontSendNotification);
    record.setButtonText("Set " + end);
}

void LiveCalibrationViewController::recordPressed()
{
    // Past the second press there is nothing left to record.
    if (currentStep > 1) return;
    if (dornBox) currentStep == 0 ? dornBox->recordCalibrationMinimum() : dornBox->recordCalibrationMaximum();
    // The first press takes the step from 0 to 1 and asks for the maximum; the second takes it to
    // 2 and goes on to the fade.
    if (++currentStep == 1) return showStep();
    record.setEnabled(false);
    animateAlpha(*this, 0.0f, fadeMs);
    juce::Timer::callAfterDelay(fadeMs,
                                [self = SafePointer<LiveCalibrationViewController>(this)]
                                {
                                    // Cancel still works during the fade, so the panel may be gone
                                    // by now; the safe pointer is then null.
                                    if (self) self->close();
                                });
}

void LiveCalibrationViewController::close()
{
    // The delegate may delete the panel in this call, so nothing may touch a member after it.
    if (delegate) delegate->calibrationViewControllerDidClose(*this);
}

void LiveCalibrationViewController::paint(juce::Graphics& g)
{
    g.setColour(juce::Colour(30, 30, 30));
    g.fillRoundedRectangle(getLocalBounds().toFloat(), 8.0f);
    g.setColour(juce::Colour(65, 65, 65));
    g.drawRoundedRectangle(getLocalBounds().toFloat().reduced(1.0f), 8.0f, 2.0f);
}

void LiveCalibrationViewController::resized()
{
    juce::Rectangle<int> area = getLocalBounds().reduced(16);
    // Taking the buttons off also shrinks `area`, so the prompt gets what is left: at a height of
    // 150, 118 remain inside the margins, 39 for the buttons and 79 for the prompt.
    juce::Rectangle<int> buttons = area.removeFromBottom(area.getHeight() / 3);
    prompt.setBounds(area);
    record.setBounds(buttons.removeFromLeft(buttons.getWidth() / 2).reduced(6, 0));
    cancel.setBounds(buttons.reduced(6, 0));
}
