/*
 * Looks up the amps that have a moving part in a small constant table and keeps the part where its
 * switch's engine value puts it. loadView picks the part, either a new picture or the switch
 * control itself. The refresh, button and parameter hooks each run the base class first and then
 * updatePosition, which reads the engine afresh, so no position is remembered between calls.
 */
#include "ui/amps/panels/CableAmpPanel.h"

#include "ui/kit/UXButton.h"

#include <algorithm>

namespace
{
using Axis = CableRow::Axis;

// The input cables of the two-jack heads and the combo's channel jacks, and the mid-boost push switch.
constexpr CableRow cableRows[] = {
    {"AmpHiAmp", 0, "HiAmpInputCable", {130.0f, 210.0f, 260.0f, 70.0f}, Axis::x, 130.0f, 180.0f},
    {"AmpSilverTwelve", 9, "SilverTwelveInputCable", {167.0f, 215.0f, 260.0f, 70.0f}, Axis::x, 167.0f, 278.0f},
    {"AmpCalder57CustomCorvaneAmp", 0, "Calder57CorvaneInputCable", {0.0f, 200.0f, 300.0f, 80.0f}, Axis::x, 0.0f,
     -56.0f},
    {"AmpQV1200", 7, nullptr, {}, Axis::y, 260.0f, 246.0f},
};
} // namespace

std::span<const CableRow> CableAmpPanel::rows()
{
    return cableRows;
}

const CableRow* CableAmpPanel::rowOf(std::string_view className)
{
    const auto found = std::ranges::find(cableRows, className, &CableRow::className);
    // The pointer leads into a static table, so a panel can keep a reference to the row for its
    // whole life.
    return found == std::end(cableRows) ? nullptr : &*found;
}

CableAmpPanel::CableAmpPanel(const FilmStripAmpRow& film, const CableRow& cable) : MovingPartAmpPanel(film), cableRow(cable)
{
}

void CableAmpPanel::loadView()
{
    MovingPartAmpPanel::loadView();
    if (cableRow.picture)
        movingPart = &addPicture(cableRow.picture, cableRow.frame);
    else if (UXButton* control = controlWithTag(cableRow.switchTag))
    {
        movingPart = control;
        keepAt(*control, referenceFrame(*control));
    }
}

void CableAmpPanel::updatePosition()
{
    // Still null before loadView has run, so an early refresh moves nothing.
    if (!movingPart) return;
    // Any value other than 0 counts as on: for AmpHiAmp, parameter 0 at 1 puts the cable at x 180,
    // and at 0 back at x 130.
    const float at = engineValue(cableRow.switchTag) != 0.0f ? cableRow.whenOn : cableRow.whenOff;
    if (cableRow.axis == Axis::x)
        moveX(*movingPart, at);
    else
        moveY(*movingPart, at);
}

void CableAmpPanel::engineValuesToControls()
{
    MovingPartAmpPanel::engineValuesToControls();
    updatePosition();
}

void CableAmpPanel::onButton(UXButton& control)
{
    MovingPartAmpPanel::onButton(control);
    // updatePosition reads the engine and not the control, so it comes after the base class has
    // handled the touch.
    if (control.tag() == cableRow.switchTag) updatePosition();
}

void CableAmpPanel::onMidiGuiParameterChanged(int parameter)
{
    MovingPartAmpPanel::onMidiGuiParameterChanged(parameter);
    if (parameter == cableRow.switchTag) updatePosition();
}
