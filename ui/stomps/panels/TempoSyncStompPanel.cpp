/*
 * Adds the tempo swap to a film-strip panel: each override runs the base first and the swap
 * second, so that the swap picks the visible control from controls already made and values already
 * refreshed.
 */
#include "ui/stomps/panels/TempoSyncStompPanel.h"

#include "ui/kit/UXButton.h"

TempoSyncStompPanel::TempoSyncStompPanel(const FilmStripRow& film, const TempoSyncRow& tempo)
    : FilmStripStompPanel(film), tempoSwap(*this, tempo)
{
}

void TempoSyncStompPanel::loadView()
{
    FilmStripStompPanel::loadView();
    tempoSwap.loadView();
}

void TempoSyncStompPanel::engineValuesToControls()
{
    FilmStripStompPanel::engineValuesToControls();
    tempoSwap.afterRefresh();
}

void TempoSyncStompPanel::onButton(UXButton& control)
{
    FilmStripStompPanel::onButton(control);
    tempoSwap.follow(control.tag());
}

void TempoSyncStompPanel::onMidiGuiParameterChanged(int parameter)
{
    FilmStripStompPanel::onMidiGuiParameterChanged(parameter);
    tempoSwap.follow(parameter);
}
