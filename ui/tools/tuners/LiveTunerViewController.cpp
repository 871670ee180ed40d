/*
 * Polls the tuner on a timer and hands each reading to the large display, while the mute button
 * and the tuner's mute state follow each other. A click sets the manager, and a mute notification
 * copies the manager's state back to the button. The timer starts with the panel and can be paused
 * through enableTimer.
 */
#include "ui/tools/tuners/LiveTunerViewController.h"

#include "tools/tuners/TunerManager.h"

LiveTunerViewController::LiveTunerViewController(QN::ZRB::TK::TunerManager& tuner, Idiom idiom)
    : manager(tuner), view(idiom)
{
    mute.setClickingTogglesState(true);
    mute.onClick = [this] { manager.setMute(mute.getToggleState()); };
    addAndMakeVisible(view);
    addAndMakeVisible(mute);
    observers.observe(QN::ZRB::TK::tunerMuteNotification, this, &LiveTunerViewController::tunerMuteObserver);
    // Picks up a mute state set before the panel existed.
    tunerMuteObserver();
    enableTimer(true);
}

LiveTunerViewController::~LiveTunerViewController()
{
    stopTimer();
}

void LiveTunerViewController::tunerMuteObserver()
{
    // No notification is sent, so the copy does not run onClick and set the manager again.
    mute.setToggleState(manager.isMute(), juce::dontSendNotification);
}

void LiveTunerViewController::enableTimer(bool on)
{
    if (!on)
        stopTimer();
    else if (!isTimerRunning())
        startTimer(tickMilliseconds);
}

// An inactive tuner, or one that hears no note, shows nothing.
void LiveTunerViewController::timerCallback()
{
    int note = 0;
    float cents = 0.0f;
    const bool detected = manager.isActive() && manager.getNote(note, cents);
    view.noteDetected(detected, note, detected ? cents : 0.0f);
}

void LiveTunerViewController::paint(juce::Graphics& g)
{
    g.setColour(juce::Colours::black);
    g.fillRoundedRectangle(getLocalBounds().toFloat(), 8.0f);
}

void LiveTunerViewController::resized()
{
    auto area = getLocalBounds();
    mute.setBounds(area.removeFromBottom(40).removeFromRight(100).reduced(6));
    view.setBounds(area);
}
