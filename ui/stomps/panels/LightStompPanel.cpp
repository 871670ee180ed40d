/*
 * Adds one lamp to a selector panel and redraws it from the engine's value, not from the control,
 * once the base has handled a refresh, touch or report.
 */
#include "ui/stomps/panels/LightStompPanel.h"

LightStompPanel::LightStompPanel(const FilmStripRow& film, const LightRow& light)
    : SelectorStompPanel(film), lightRow(light)
{
}

void LightStompPanel::loadView()
{
    SelectorStompPanel::loadView();
    lamp = &addLight(lightRow.parameter);
}

void LightStompPanel::engineValuesToControls()
{
    SelectorStompPanel::engineValuesToControls();
    updateLight();
}

void LightStompPanel::onButton(UXButton& control)
{
    SelectorStompPanel::onButton(control);
    updateLight();
}

void LightStompPanel::onMidiGuiParameterChanged(int parameterId)
{
    SelectorStompPanel::onMidiGuiParameterChanged(parameterId);
    if (parameterId == lightRow.parameter || parameterId == lightRow.alsoOn) updateLight();
}

void LightStompPanel::updateLight()
{
    // The lamp is null until loadView has run, so an earlier update draws nothing.
    if (lamp) showLight(*lamp, engineValue(lightRow.parameter) != 0.0f, !lightRow.unlitWhenOff);
}
