#pragma once

#include "ui/stomps/panels/FilmStripStompPanel.h"
#include "ui/stomps/panels/TempoSyncSwap.h"

// The film-strip panel of a model that follows the song tempo: its sync switch shows either the free
// time or rate control or the tempo-division control, never both (`TempoSyncSwap`). One class for every
// such model, driven by the model's tempo row. Main thread only.
class TempoSyncStompPanel : public FilmStripStompPanel
{
public:
    TempoSyncStompPanel(const FilmStripRow& film, const TempoSyncRow& tempo);

    void loadView() override;
    void engineValuesToControls() override;
    void onButton(UXButton& control) override;
    void onMidiGuiParameterChanged(int parameter) override;

private:
    TempoSyncSwap tempoSwap;
};
