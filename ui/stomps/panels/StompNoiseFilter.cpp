/*
 * Chooses the knob film by searching the edition identifier for the words of a fixed table. Both
 * name getters ask `filmFor` with the same identifier, so the sample and the strip come from one
 * row.
 */
#include "ui/stomps/panels/StompNoiseFilter.h"

#include "app/core/AppManager.h"

namespace
{
struct EditionFilm
{
    const char* word;
    TagFilm film;
};

// Row order decides when an identifier holds two of the words: the upper row wins. The search is
// case-sensitive, so "Calder" does not match "calder".
constexpr EditionFilm editionFilms[] = {
    {"calder", {0, "CalderOverdriveDialFilmstripFirst.png", "CalderOverdriveDialFilmstrip.png"}},
    {"quillom", {0, "QuillomNoiseFilterDialsFilmFirst.png", "QuillomNoiseFilterDialsFilmStrip_hv.png"}},
    {"tamber", {0, "WimbrelDialLargeFirst.png", "WimbrelDialLargeFilmStrip_hv.png"}},
    {"halden", {0, "HaldenBoosterDialFilmFirst.png", "HaldenBoosterDialFilm.png"}},
};
constexpr TagFilm baseFilm{0, "ChorusDialsFilmFirst.png", "ChorusDialsFilmFirstFilm_hv.png"};
} // namespace

TagFilm StompNoiseFilter::filmFor(std::string_view edition)
{
    for (const EditionFilm& e : editionFilms)
        if (edition.find(e.word) != std::string_view::npos) return e.film;
    return baseFilm;
}

std::vector<TagFilm> StompNoiseFilter::films()
{
    // Built from the table `filmFor` searches, so a new row appears here too.
    std::vector<TagFilm> all;
    for (const EditionFilm& e : editionFilms)
        all.push_back(e.film);
    all.push_back(baseFilm);
    return all;
}

std::string StompNoiseFilter::knobsFilmSampleName() const
{
    return filmFor(modelParametersDelegate().edition()).sample;
}

std::string StompNoiseFilter::knobsFilmImageName() const
{
    return filmFor(modelParametersDelegate().edition()).film;
}
