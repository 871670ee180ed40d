/*
 * Builds the panel from the description front() returns and keeps its look in step with the
 * switches. Engine loads, presses and MIDI changes go to the base first; after that the knobs are
 * rearranged and, for an engine load or a bypass press, the tablet's body is chosen again.
 */
#include "ui/amps/panels/AmpEndelPanel.h"

#include "app/core/ModelFace.h"
#include "ui/kit/ImageStore.h"
#include "ui/main/controls/UXKnob.h"

#include <algorithm>

namespace
{
constexpr float logoX = 0.5f, logoY = 0.1f, logoWidth = 0.2f, logoHeight = 0.06f;
} // namespace

void AmpEndelPanel::loadView()
{
    const Front head = front();
    loadFront(head.controls, bypassId);
    if (isTablet()) addBody();
    brandLogo = &addPicture(logoX, logoY, logoWidth, logoHeight);
    showPicture(*brandLogo, head.logo);
}

void AmpEndelPanel::engineValuesToControls()
{
    BodyAmpPanel::engineValuesToControls();
    adjustKnobsVisible();
    updateBackgroundImage();
}

void AmpEndelPanel::onButton(UXButton& control)
{
    BodyAmpPanel::onButton(control);
    if (rearranges(control.tag())) adjustKnobsVisible();
    if (&control == onOffSwitch) updateBackgroundAnimation();
}

void AmpEndelPanel::onMidiGuiParameterChanged(int parameterId)
{
    BodyAmpPanel::onMidiGuiParameterChanged(parameterId);
    if (rearranges(parameterId)) adjustKnobsVisible();
}

bool AmpEndelPanel::rearranges(int parameterId) const
{
    // Both calls to front() must give a span over the same lasting array, since iterators from the
    // two are compared.
    return std::ranges::find(front().rearranging, parameterId) != front().rearranging.end();
}

void AmpEndelPanel::updateBackgroundImage(bool fade)
{
    if (!isTablet() || !onOffSwitch) return;
    const Front head = front();
    // The on/off switch carries the bypass, so 0 means the amp plays and the lit body shows.
    showBody(onOffSwitch->value() == 0.0f ? head.litBody : head.unlitBody, fade);
}

bool AmpEndelPanel::isOn(size_t outlet) const
{
    return switches[outlet] && switches[outlet]->value() != 0.0f;
}

void AmpEndelPanel::show(size_t knobOutlet, bool shown)
{
    if (knob[knobOutlet]) knob[knobOutlet]->setVisible(shown);
}
