/*
 * Draws the head's state from three engine values and keeps two Treble knobs in step. redraw
 * decides lights and visibility afresh from channel, pull and bypass, whichever of them changed.
 * Touches, value reports and automation tints each reach both Treble knobs, so either can be
 * swapped in at any time. The lamps are used unchecked in redraw, so loadView must run first.
 */
#include "ui/amps/panels/PulledKnobAmpPanel.h"

#include "ui/main/controls/UXKnob.h"

namespace
{
// The channel LEDs over the channels' gain knobs, as fractions of the panel.
constexpr float cleanLedX = 0.3f, driveLedX = 0.5f, ledY = 0.12f, ledSize = 0.02f;

// Accepts null, so a knob the layout lacks is skipped.
void show(juce::Component* view, bool shown)
{
    if (view) view->setVisible(shown);
}
} // namespace

void PulledKnobAmpPanel::loadView()
{
    FollowingAmpPanel::loadView();
    cleanChannelLED = &addView(std::make_unique<AmpLamp>(ledOffImage, ledOnImage));
    driveChannelLED = &addView(std::make_unique<AmpLamp>(ledOffImage, ledOnImage));
    place(*cleanChannelLED, cleanLedX, ledY, ledSize, ledSize);
    place(*driveChannelLED, driveLedX, ledY, ledSize, ledSize);
}

void PulledKnobAmpPanel::setupKnobsConnections()
{
    for (UXKnob* control : knobs)
    {
        // The black dials go by tag, but the pulled knob is tested first by its outlet, so its
        // film wins whatever its tag.
        const bool black = control->tag() >= 2 && control->tag() <= 5;
        const TagFilm& film = control == knob[9] ? pulledFilm : black ? blackFilm : beigeFilm;
        setupKnob(*control, film.sample, film.film);
    }
}

void PulledKnobAmpPanel::onKnob(UXButton& control)
{
    FollowingAmpPanel::onKnob(control);
    // Without both knobs there is no pair to keep in step, and the base's handling is enough.
    if (!knob[4] || !knob[9]) return;
    if (&control == knob[4]) knob[9]->setValue(control.value());
    if (&control == knob[9]) knob[4]->setValue(control.value());
}

void PulledKnobAmpPanel::onMidiGuiParameterChanged(int parameterId)
{
    FollowingAmpPanel::onMidiGuiParameterChanged(parameterId);
    if (parameterId != treble) return;
    // The hidden knob is set as well, so that it already stands at the right angle when the pull
    // swaps the two.
    for (UXKnob* pair : {knob[4], knob[9]})
        if (pair) pair->setValue(engineValue(treble));
}

void PulledKnobAmpPanel::onMidiGuiParameterAutomated(int parameterId)
{
    FollowingAmpPanel::onMidiGuiParameterAutomated(parameterId);
    if (parameterId != treble) return;
    for (UXKnob* pair : {knob[4], knob[9]})
        if (pair) tint(*pair, treble);
}

void PulledKnobAmpPanel::redraw(int)
{
    // The cast drops the fraction, so a value of 0.5 still counts as 0 here, as it does for the
    // channel and the pull below.
    const bool running = int(engineValue(bypass)) == 0;
    // Both lamps are lit alike; the channel only decides which one is visible.
    cleanChannelLED->setHighlighted(running);
    driveChannelLED->setHighlighted(running);
    const bool clean = int(engineValue(channel)) == 0;
    // The casts give the braced list a single element type, as lamps and knobs are different
    // classes.
    for (juce::Component* view : {static_cast<juce::Component*>(cleanChannelLED), static_cast<juce::Component*>(knob[5]),
                                  static_cast<juce::Component*>(knob[6])})
        show(view, clean);
    for (juce::Component* view : {static_cast<juce::Component*>(driveChannelLED), static_cast<juce::Component*>(knob[7]),
                                  static_cast<juce::Component*>(knob[8])})
        show(view, !clean);
    const bool pulled = int(engineValue(pull)) != 0;
    // The two knobs get opposite visibility, so with both present exactly one Treble is shown.
    show(knob[9], pulled);
    show(knob[4], !pulled);
}
