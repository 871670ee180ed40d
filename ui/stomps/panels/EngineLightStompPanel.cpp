/*
 * Adds a light to the film-strip panel by wrapping its events. Loading, refreshes, button presses
 * and MIDI changes go to the base class first, then to the tempo swap if there is one, then to the
 * light. Presses and MIDI changes both end in follow, so a bypass change from either reaches the
 * light.
 */
#include "ui/stomps/panels/EngineLightStompPanel.h"

#include "app/core/AppManager.h"
#include "ui/kit/UXButton.h"

EngineLightStompPanel::EngineLightStompPanel(const FilmStripRow& film, const EngineLightRow& light)
    : FilmStripStompPanel(film), lightRow(light), engineLight(*this, light)
{
    if (!lightRow.swapsTempo) return;
    if (const TempoSyncRow* tempo = TempoSyncSwap::rowOf(lightRow.className)) tempoSwap.emplace(*this, *tempo);
}

void EngineLightStompPanel::loadView()
{
    FilmStripStompPanel::loadView();
    if (tempoSwap) tempoSwap->loadView();
    // Added last, so the light is drawn over the panel's own views.
    addAndMakeVisible(engineLight);
    const ViewPlace& where = lightRow.place;
    place(engineLight, where.x, where.y, where.width, where.height);
}

void EngineLightStompPanel::engineValuesToControls()
{
    FilmStripStompPanel::engineValuesToControls();
    if (tempoSwap) tempoSwap->afterRefresh();
    engineLight.followBypass();
}

void EngineLightStompPanel::onButton(UXButton& control)
{
    FilmStripStompPanel::onButton(control);
    follow(control.tag());
}

void EngineLightStompPanel::onMidiGuiParameterChanged(int parameter)
{
    FilmStripStompPanel::onMidiGuiParameterChanged(parameter);
    follow(parameter);
}

void EngineLightStompPanel::follow(int parameter)
{
    if (tempoSwap) tempoSwap->follow(parameter);
    const SectionView view = modelParametersDelegate().section(engineSection());
    // Other parameters do not concern the light; its bypass state is read again from the model,
    // not taken from the control.
    if (parameter == view.bypassId().value) engineLight.followBypass();
}

void EngineLightStompPanel::removeObservers()
{
    FilmStripStompPanel::removeObservers();
    engineLight.stop();
}

void EngineLightStompPanel::sectionSwapBegan()
{
    engineLight.swapBegan();
}

void EngineLightStompPanel::sectionSwapEnded()
{
    engineLight.swapEnded();
}
