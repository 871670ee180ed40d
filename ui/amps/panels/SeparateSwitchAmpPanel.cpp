/*
 * Moves one switch from the shared outlets to a member of its own, then repeats for it what the
 * base does for the rest. loadView makes the move, and the later methods call the base first and
 * add the step for this switch. When the layout has no such switch the member stays null and those
 * extra steps are skipped.
 */
#include "ui/amps/panels/SeparateSwitchAmpPanel.h"

#include "app/core/AppManager.h"
#include "ui/kit/UXButton.h"

SeparateSwitchAmpPanel::SeparateSwitchAmpPanel(const FilmStripAmpRow& row, int parameterId)
    : FilmStripAmpPanel(row), switchParameter(parameterId)
{
}

void SeparateSwitchAmpPanel::loadView()
{
    FilmStripAmpPanel::loadView();
    // The loop takes the outlets by reference so that clearing one changes the panel's own array;
    // with a copy the switch would stay in the list as well.
    for (UXButton*& outlet : switches)
        if (outlet && outlet->tag() == switchParameter)
        {
            afdSwitch = outlet;
            outlet = nullptr;
        }
}

void SeparateSwitchAmpPanel::setupButtonsConnections()
{
    FilmStripAmpPanel::setupButtonsConnections();
    if (afdSwitch) setHoldAction(*afdSwitch);
}

void SeparateSwitchAmpPanel::engineValuesToControls()
{
    FilmStripAmpPanel::engineValuesToControls();
    if (!afdSwitch) return;
    // The value and the double-tap default come from the same section view, both under the
    // switch's parameter.
    const SectionView view = modelParametersDelegate().section(engineSection());
    afdSwitch->setValue(view.value(ParamId(switchParameter)));
    afdSwitch->setDoubleTapSetsValue(view.defaultValue(ParamId(switchParameter)));
}

void SeparateSwitchAmpPanel::onButton(UXButton& control)
{
    // The kept switch writes its parameter directly and bypasses the base. With a null member no
    // control matches, so every touch goes to the base.
    if (&control == afdSwitch)
        write(switchParameter, control.value());
    else
        FilmStripAmpPanel::onButton(control);
}

void SeparateSwitchAmpPanel::onMidiGuiParameterChanged(int parameterId)
{
    FilmStripAmpPanel::onMidiGuiParameterChanged(parameterId);
    if (afdSwitch && parameterId == switchParameter) afdSwitch->setValue(stateValue(engineValue(parameterId)));
}

void SeparateSwitchAmpPanel::onMidiGuiParameterAutomated(int parameterId)
{
    FilmStripAmpPanel::onMidiGuiParameterAutomated(parameterId);
    if (afdSwitch && parameterId == switchParameter) tint(*afdSwitch, parameterId);
}
