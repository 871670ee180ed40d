/*
 * Builds a panel from its row: the model's face supplies the layout, and the row decides whether
 * the base's common knob setup runs before the films listed by tag.
 */
#include "ui/stomps/panels/FilmStripStompPanel.h"

#include "app/core/ModelFaces.h"

FilmStripStompPanel::FilmStripStompPanel(const FilmStripRow& row) : filmRow(row) {}

std::string FilmStripStompPanel::knobsFilmSampleName() const
{
    return filmRow.hasOwnSetup() ? std::string() : filmRow.sample;
}

std::string FilmStripStompPanel::knobsFilmImageName() const
{
    return filmRow.hasOwnSetup() ? std::string() : filmRow.film;
}

void FilmStripStompPanel::loadView()
{
    if (const ModelFace* face = ModelFaces::of({Catalogue::effects, filmRow.model}))
        loadLayout(face->panel, filmRow.touches);
}

void FilmStripStompPanel::setupKnobsConnections()
{
    // The base goes first so that filmsByTag has the last word.
    if (!filmRow.hasOwnSetup()) StompControllerBase::setupKnobsConnections();
    setupKnobFilms(filmRow.filmsByTag);
}
