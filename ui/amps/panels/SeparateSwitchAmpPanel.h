#pragma once

#include "ui/amps/panels/FilmStripAmpPanel.h"

// A film-strip amp panel with one switch kept outside its button list (the voicing switch of a lead head):
// the layout's switch of that parameter becomes the panel's own outlet. It is still held to learn, set from
// the engine (its double tap restoring the default), moved by reports and tinted when bound; a touch sets
// its parameter. Main thread only.
class SeparateSwitchAmpPanel final : public FilmStripAmpPanel
{
public:
    SeparateSwitchAmpPanel(const FilmStripAmpRow& row, int switchParameter);

    void loadView() override;
    void setupButtonsConnections() override;
    void engineValuesToControls() override;
    void onButton(UXButton& control) override;
    void onMidiGuiParameterChanged(int parameter) override;
    void onMidiGuiParameterAutomated(int parameter) override;

    UXButton* afdSwitch = nullptr;

private:
    int switchParameter;
};
