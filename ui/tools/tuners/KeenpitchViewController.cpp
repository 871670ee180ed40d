/*
 * Runs the precision tuner's screen: one of three panels is visible above a footer of tabs, and a
 * timer feeds the live or studio panel while it shows. The panels' requests pass through this
 * class, which sends on, off and mute to the basic tuner's manager and the rest to the precision
 * tuner's. Whether the tuner is on is read back from the basic manager and not kept here.
 * willAppear and closePressed form a pair: the first bypasses the basic tuner, the second ends the
 * bypass.
 */
#include "ui/tools/tuners/KeenpitchViewController.h"

#include "platform/base/NotificationCenter.h"
#include "tools/tuners/KeenpitchManager.h"
#include "tools/tuners/TunerManager.h"
#include "ui/tools/tuners/TunerView.h"

KeenpitchViewController::KeenpitchViewController(QN::ZRB::TK::TunerManager& basicTuner,
                                                 QN::ZRB::TK::KeenpitchManager& keenPitch,
                                                 Platform::UserDefaults& defaults)
    : basic(basicTuner), keenpitch(keenPitch), settings(defaults)
{
    // It covers the screens under it, which need not be painted when its panels repaint.
    setOpaque(true);
    // The settings panel loaded its values when it was built, with no target; this order makes the
    // second load push them to the precision tuner.
    settings.setTuning(this);
    settings.reloadSettings();
    liveTab.onClick = [this] { show(live, liveTab); };
    studioTab.onClick = [this] { show(studio, studioTab); };
    settingsTab.onClick = [this] { show(settings, settingsTab); };
    close.onClick = [this] { closePressed(); };
    for (juce::Component* c : {static_cast<juce::Component*>(&live), static_cast<juce::Component*>(&studio),
                               static_cast<juce::Component*>(&settings)})
        addChildComponent(*c);
    for (juce::Button* b : {&liveTab, &studioTab, &settingsTab, &close}) addAndMakeVisible(*b);
    // One group makes the three tabs exclusive, so turning one on turns the others off. Close
    // stays outside it, as it selects no panel.
    for (juce::Button* b : {&liveTab, &studioTab, &settingsTab}) b->setRadioGroupId(1);
    show(live, liveTab);
}

KeenpitchViewController::~KeenpitchViewController()
{
    stopTimer();
}

// The panel chosen, and its tab, alone on screen; the studio panel asks the tuner for its trace's pace.
void KeenpitchViewController::show(juce::Component& panel, juce::Button& tab)
{
    if (&panel == &studio)
    {
        // The pace follows from the plot's width, so it is worked out again whenever the studio
        // panel is shown.
        keenpitch.setDecimation(studio.getDecimation());
        keenpitch.setWaveDecimation(studio.getWaveDecimation());
        studio.setWantsGlow(true);
    }
    for (juce::Component* c : {static_cast<juce::Component*>(&live), static_cast<juce::Component*>(&studio),
                               static_cast<juce::Component*>(&settings)})
        c->setVisible(c == &panel);
    // No notification, as this is often reached from the tab's own click.
    tab.setToggleState(true, juce::dontSendNotification);
    if (&panel == &live) live.willAppear();
    if (&panel == &studio) studio.willAppear();
}

void KeenpitchViewController::willAppear()
{
    // Showing the live panel again refreshes its state through its own willAppear.
    if (liveTab.getToggleState()) show(live, liveTab);
    // Looks like no change but starts the timer if the tuner is already on, or stops it if it is
    // off.
    setTunerOn(isTunerOn());
    basic.bypassBasicTuner(true);
}

void KeenpitchViewController::closePressed()
{
    // The tuner goes off before the basic one is handed back, and onClose runs last, so nothing
    // here touches this object after the callback.
    setTunerOn(false);
    basic.bypassBasicTuner(false);
    Platform::NotificationCenter::shared().post(QN::ZRB::TK::keenPitchClosedNotification);
    if (onClose) onClose();
}

void KeenpitchViewController::setTunerOn(bool on)
{
    // The state changes before the animation does, because the final tick drawn on stopping reads
    // it.
    basic.setActive(on);
    enableAnimation(on);
}

bool KeenpitchViewController::isTunerOn() const
{
    return basic.isActive();
}

void KeenpitchViewController::setTunerMute(bool on)
{
    basic.setMute(on);
}

bool KeenpitchViewController::isTunerMute() const
{
    return basic.isMute();
}

void KeenpitchViewController::setTunerOscEnabled(bool on)
{
    keenpitch.setOscEnabled(on);
}

float KeenpitchViewController::getTunerFrequency() const
{
    return keenpitch.getFreq();
}

// Callers read this in a loop until it gives null, as followTrace does.
const float* KeenpitchViewController::getTunerDots()
{
    return keenpitch.getCents();
}

const QN::ZRB::TK::TunerWaveFrame* KeenpitchViewController::getTunerWave()
{
    return keenpitch.getWave();
}

void KeenpitchViewController::setTunerSensitivity(float sensitivity)
{
    keenpitch.setSensitivity(sensitivity);
}

void KeenpitchViewController::setTunerReferenceValue(float hz)
{
    keenpitch.setReference(hz);
}

void KeenpitchViewController::setTunerTemperament(int temperament)
{
    keenpitch.setTemperament(temperament);
}

void KeenpitchViewController::setTunerRootKey(int key)
{
    keenpitch.setRootKey(key);
}

// Already relative to no change: the settings panel sends -6 to 5, not its row.
void KeenpitchViewController::setTunerTransposition(int semitones)
{
    keenpitch.setTransposition(semitones);
}

// Stopping draws one last tick, which finds the tuner off and leaves the display as it is.
void KeenpitchViewController::enableAnimation(bool on)
{
    if (on)
    {
        // Switching on again renews the hold but leaves a running timer alone, so its rhythm is
        // not broken.
        stayOnTicks = stayOnTicksAtStart;
        if (!isTimerRunning()) startTimerHz(animationHz);
    }
    else if (isTimerRunning())
    {
        stopTimer();
        animationTick();
    }
}

// After switching on, A0 in tune holds the display for a few ticks until a real note arrives.
void KeenpitchViewController::animationTick()
{
    if (!isTunerOn()) return;
    int note = 0, octave = 0;
    float cents = 0.0f;
    bool shown = false;
    if (keenpitch.getNote(&note, &octave, &cents))
    {
        // A real note ends the hold for good; only enableAnimation(true) brings it back.
        stayOnTicks = 0;
        // From a fraction of a semitone to cents: 0.05 becomes 5.
        cents *= 100.0f;
        shown = true;
    }
    else if (stayOnTicks > 0)
    {
        // Once the ticks are used up, shown stays false and the visible panel is told that there
        // is no note.
        --stayOnTicks;
        octave = 0;
        cents = 0.0f;
        shown = true;
    }
    const juce::String name = TunerView::nameOf(note);
    if (studio.isVisible()) studio.updateAnimation(shown, name, octave, cents);
    if (live.isVisible()) live.updateAnimation(shown, name, octave, cents);
}

void KeenpitchViewController::paint(juce::Graphics& g)
{
    // setOpaque(true) promises that the whole area is painted, so this fill has to cover it.
    g.fillAll(juce::Colours::black);
}

void KeenpitchViewController::resized()
{
    auto area = getLocalBounds();
    auto footer = area.removeFromBottom(footerHeight).reduced(6);
    // At a width of 320 the footer keeps 308 after its margins: four cells of 77, with buttons 71
    // wide.
    const int cell = footer.getWidth() / 4;
    for (juce::Button* b : {&liveTab, &studioTab, &settingsTab, &close}) b->setBounds(footer.removeFromLeft(cell).reduced(3, 0));
    for (juce::Component* c : {static_cast<juce::Component*>(&live), static_cast<juce::Component*>(&studio),
                               static_cast<juce::Component*>(&settings)})
        c->setBounds(area);
}
