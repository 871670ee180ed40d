#pragma once

#include "ui/amps/AmpControllerBase.h"
#include "ui/stomps/panels/FilmStripStompPanel.h"

// The panel of an amp's film-strip row (its `model` an amp index): its controls made from the amp's layout
// record in the catalogue, every knob on the row's film, the knobs the row names on their own films. Amp
// panels with behaviour of their own derive from it and are driven by rows of their own. Main thread only.
class FilmStripAmpPanel : public AmpControllerBase
{
public:
    explicit FilmStripAmpPanel(const FilmStripRow& row);

    void loadView() override;
    void setupKnobsConnections() override;
    std::string knobsFilmSampleName() const override;
    std::string knobsFilmImageName() const override;

    const FilmStripRow& row() const { return filmRow; }

private:
    const FilmStripRow& filmRow;
};
