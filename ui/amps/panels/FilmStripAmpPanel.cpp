#include "ui/amps/panels/FilmStripAmpPanel.h"

#include "app/core/ModelFaces.h"
#include "ui/kit/ImageStore.h"
#include "ui/main/controls/UXKnob.h"

#include <algorithm>

namespace
{
bool onTablet()
{
    return ImageStore::shared().idiom() == Idiom::tablet;
}

// The name with its "%@" replaced by the text.
std::string formatted(std::string_view name, std::string_view text)
{
    std::string out(name);
    if (const size_t at = out.find("%@"); at != std::string::npos) out.replace(at, 2, text);
    return out;
}
} // namespace

std::string FilmStripAmpRow::named(const char* name) const
{
    switch (naming)
    {
    case FilmNaming::targeted: return AmpControllerBase::targetedStringVersion(name);
    case FilmNaming::formatted: return formatted(name, onTablet() ? "_ipad" : "");
    case FilmNaming::formattedCapital: return formatted(name, onTablet() ? "_iPad" : "");
    case FilmNaming::constant:
    case FilmNaming::chosen: break;
    }
    return name;
}

std::string FilmStripAmpRow::sample() const
{
    if (plain.hasOwnSetup()) return {};
    return naming == FilmNaming::chosen && onTablet() ? tabletSample : named(plain.sample);
}

std::string FilmStripAmpRow::film() const
{
    if (plain.hasOwnSetup()) return {};
    return naming == FilmNaming::chosen && onTablet() ? tabletFilm : named(plain.film);
}

FilmStripAmpPanel::FilmStripAmpPanel(const FilmStripAmpRow& row) : filmRow(row) {}

std::string FilmStripAmpPanel::knobsFilmSampleName() const
{
    return filmRow.sample();
}

std::string FilmStripAmpPanel::knobsFilmImageName() const
{
    return filmRow.film();
}

void FilmStripAmpPanel::loadView()
{
    if (const ModelFace* face = ModelFaces::of({Catalogue::amps, filmRow.plain.model}))
        loadLayout(face->panel, filmRow.plain.touches);
}

void FilmStripAmpPanel::setupKnobsConnections()
{
    if (!filmRow.plain.hasOwnSetup()) StompControllerBase::setupKnobsConnections();
    setupAmpKnobFilms(filmRow.plain.filmsByTag);
    if (onTablet()) setupAmpKnobFilms(filmRow.tabletFilmsByTag);
    for (const TagRatio& ratio : filmRow.ratios)
        if (UXKnob* control = knobWithTag(ratio.tag)) control->mouseToControlRatio = ratio.mouseToControlRatio;
}

void FilmStripAmpPanel::setupAmpKnobFilms(std::span<const TagFilm> films)
{
    for (const TagFilm& tagFilm : films)
        for (UXKnob* control : knobs)
            if (control->tag() == tagFilm.tag)
                setupKnob(*control, filmRow.named(tagFilm.sample), filmRow.named(tagFilm.film),
                          tagFilm.verticalThenHorizontal);
}

UXKnob* FilmStripAmpPanel::knobWithTag(int tag) const
{
    const auto found = std::ranges::find_if(knobs, [tag](const UXKnob* k) { return k->tag() == tag; });
    return found == knobs.end() ? nullptr : *found;
}
