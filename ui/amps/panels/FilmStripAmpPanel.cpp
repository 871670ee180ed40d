#include "ui/amps/panels/FilmStripAmpPanel.h"

#include "app/core/ModelFaces.h"

FilmStripAmpPanel::FilmStripAmpPanel(const FilmStripRow& row) : filmRow(row) {}

std::string FilmStripAmpPanel::knobsFilmSampleName() const
{
    return filmRow.hasOwnSetup() ? std::string() : filmRow.sample;
}

std::string FilmStripAmpPanel::knobsFilmImageName() const
{
    return filmRow.hasOwnSetup() ? std::string() : filmRow.film;
}

void FilmStripAmpPanel::loadView()
{
    if (const ModelFace* face = ModelFaces::of({Catalogue::amps, filmRow.model}))
        loadLayout(face->panel, filmRow.touches);
}

void FilmStripAmpPanel::setupKnobsConnections()
{
    if (!filmRow.hasOwnSetup()) StompControllerBase::setupKnobsConnections();
    setupKnobFilms(filmRow.filmsByTag);
}
