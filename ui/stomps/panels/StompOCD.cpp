#include "ui/stomps/panels/StompOCD.h"

#include "ui/kit/UXButton.h"
#include "ui/main/controls/UXKnob.h"

namespace
{
constexpr StompOCD::DialFilms films[] = {
    {1, {1, "OCDVolumeDialOnFirst.png", "OCDVolumeDialOnStrip.png"},
     {1, "OCDVolumeDialOffFirst.png", "OCDVolumeDialOffStrip.png"}},
    {2, {2, "OCDDriveDialOnFirst.png", "OCDDriveDialOnStrip.png"},
     {2, "OCDDriveDialOffFirst.png", "OCDDriveDialOffStrip.png"}},
    {0, {0, "OCDToneDialOnFirst.png", "OCDToneDialOnStrip.png"}, {0, "OCDToneDialOffFirst.png", "OCDToneDialOffStrip.png"}},
};
} // namespace

std::span<const StompOCD::DialFilms> StompOCD::dialFilms()
{
    return films;
}

bool StompOCD::running() const
{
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
    for (const DialFilms& dial : films)
        for (UXKnob* control : knobs)
            if (control->tag() == dial.tag)
            {
                const TagFilm& shown = running() ? dial.on : dial.off;
                setupKnob(*control, shown.sample, shown.film);
            }
}

void StompOCD::adjustLed()
{
    if (onOffLed) onOffLed->setVisible(running());
    if (offLed) showLight(*offLed, false, running());
}
