/*
 * Swaps the dials' films and the lamps to match the footswitch. A refresh, a press and a bypass
 * report each let the base act first, then call `adjustKnobsStrips` and `adjustLed`, since both
 * read the switch's current value through `running`.
 */
#include "ui/stomps/panels/StompOCD.h"

#include "ui/kit/UXButton.h"
#include "ui/main/controls/UXKnob.h"

namespace
{
constexpr TagFilm onFilms[] = {
    {0, "OCDToneDialOnFirst.png", "OCDToneDialOnStrip.png"},
    {1, "OCDVolumeDialOnFirst.png", "OCDVolumeDialOnStrip.png"},
    {2, "OCDDriveDialOnFirst.png", "OCDDriveDialOnStrip.png"},
};
} // namespace

std::span<const TagFilm> StompOCD::runningFilms()
{
    return onFilms;
}

bool StompOCD::running() const
{
    // Without a footswitch this is false, and the panel draws as bypassed.
    return onOffSwitch && onOffSwitch->value() == 0.0f;
}

void StompOCD::loadView()
{
    SelectorStompPanel::loadView();
    offLed = &addLight(bypass);
}

// The unlit lamp takes the lit one's place.
void StompOCD::resized()
{
    SelectorStompPanel::resized();
    // Copied after the base's layout, which would otherwise leave the unlit lamp at old bounds.
    if (offLed && onOffLed) offLed->setBounds(onOffLed->getBounds());
}

void StompOCD::engineValuesToControls()
{
    SelectorStompPanel::engineValuesToControls();
    adjustKnobsStrips();
    adjustLed();
}

void StompOCD::onButton(UXButton& control)
{
    SelectorStompPanel::onButton(control);
    if (control.tag() != bypass) return;
    adjustKnobsStrips();
    adjustLed();
}

void StompOCD::onMidiGuiParameterChanged(int parameterId)
{
    SelectorStompPanel::onMidiGuiParameterChanged(parameterId);
    if (parameterId != bypass) return;
    adjustKnobsStrips();
    adjustLed();
}

void StompOCD::adjustKnobsStrips()
{
    // Films are matched to knobs by tag; a knob whose tag is not in the chosen list keeps the film
    // it has.
    for (const TagFilm& film : running() ? runningFilms() : row().filmsByTag)
        for (UXKnob* control : knobs)
            if (control->tag() == film.tag) setupKnob(*control, film.sample, film.film);
}

void StompOCD::adjustLed()
{
    if (onOffLed) onOffLed->setVisible(running());
    if (offLed) showLight(*offLed, false, running());
}
