#pragma once

#include "ui/stomps/StompControllerBase.h"

#include <span>
#include <string_view>

// One plain film-strip panel class: the effect model it shows, its class name, the knob film every knob
// draws from (null names: the panel sets its knobs up itself, from `filmsByTag`, and a knob none names draws
// no film), the knobs whose film differs and the knobs whose touch differs.
struct FilmStripRow
{
    int model;
    const char* className;
    const char* sample;
    const char* film;
    std::span<const TagFilm> filmsByTag{};
    std::span<const TagTouch> touches{};

    bool hasOwnSetup() const { return sample == nullptr; }
};

// The panel of a film-strip row: its controls made from the model's layout record in the catalogue (the
// face's panel: knobs, selectors, switches and the footswitch at their places, the panel image under them),
// every knob on the row's film. Panels with behaviour of their own derive from it and are driven by rows of
// their own. Main thread only.
class FilmStripStompPanel : public StompControllerBase
{
public:
    explicit FilmStripStompPanel(const FilmStripRow& row);

    void loadView() override;
    void setupKnobsConnections() override;
    std::string knobsFilmSampleName() const override;
    std::string knobsFilmImageName() const override;

    const FilmStripRow& row() const { return filmRow; }
    // The film-strip row of a class, or null.
    static const FilmStripRow* rowOf(std::string_view className);
    // Every film-strip row, in model order.
    static std::span<const FilmStripRow> rows();

private:
    const FilmStripRow& filmRow;
};
