#pragma once

#include "ui/stomps/panels/EngineLight.h"
#include "ui/stomps/panels/FilmStripStompPanel.h"
#include "ui/stomps/panels/TempoSyncSwap.h"

#include <optional>

// The film-strip panel of a model whose light or meter follows the running effect (`EngineLight`); a
// panel whose model also follows the song tempo swaps its tempo controls too (`TempoSyncSwap`). One class
// for every such model, driven by its light row. Main thread only.
class EngineLightStompPanel : public FilmStripStompPanel
{
public:
    EngineLightStompPanel(const FilmStripRow& film, const EngineLightRow& light);

    void loadView() override;
    void engineValuesToControls() override;
    void onButton(UXButton& control) override;
    void onMidiGuiParameterChanged(int parameter) override;
    void removeObservers() override;
    void sectionSwapBegan() override;
    void sectionSwapEnded() override;

    const EngineLight& light() const { return engineLight; }

private:
    void follow(int parameter);

    const EngineLightRow& lightRow;
    EngineLight engineLight;
    std::optional<TempoSyncSwap> tempoSwap;
};
