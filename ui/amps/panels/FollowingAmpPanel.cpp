/*
 * Each hook lets the base panel handle the event before it redraws, so the redraw comes after
 * whatever the base changed in controls or engine.
 */
#include "ui/amps/panels/FollowingAmpPanel.h"

#include "ui/kit/UXButton.h"

void FollowingAmpPanel::engineValuesToControls()
{
    FilmStripAmpPanel::engineValuesToControls();
    refreshFromEngine();
}

void FollowingAmpPanel::onButton(UXButton& control)
{
    FilmStripAmpPanel::onButton(control);
    if (follows(control.tag())) redraw(control.tag());
}

void FollowingAmpPanel::onMidiGuiParameterChanged(int parameterId)
{
    FilmStripAmpPanel::onMidiGuiParameterChanged(parameterId);
    if (follows(parameterId)) redraw(parameterId);
}
