/*
 * Holds the film rows of this panel family and finds a row by class name. The lookup searches
 * these rows first and then falls back to the film-strip table, so a class present in both gets
 * the row from here. The pre-EQ's row names no film for the whole panel and carries a list of
 * films by tag instead.
 */
#include "ui/stomps/panels/SelectorPanelRows.h"

#include <algorithm>

namespace
{
constexpr const char* smallFenwickSample = "SmallFenwickEQDialFilmFirst.png";
constexpr const char* smallFenwickFilm = "SmallFenwickEQDialFilm.png";
constexpr const char* largeFenwickSample = "LargeFenwickEQDialFilmFirst.png";
constexpr const char* largeFenwickFilm = "LargeFenwickEQDialFilm.png";
// The pre-EQ's input dial is small; its bands' frequency, width and gain dials are large.
constexpr TagFilm preEq3Films[] = {
    {0, smallFenwickSample, smallFenwickFilm},  {2, largeFenwickSample, largeFenwickFilm},
    {3, largeFenwickSample, largeFenwickFilm},  {4, largeFenwickSample, largeFenwickFilm},
    {5, largeFenwickSample, largeFenwickFilm},  {6, largeFenwickSample, largeFenwickFilm},
    {7, largeFenwickSample, largeFenwickFilm},  {8, largeFenwickSample, largeFenwickFilm},
    {9, largeFenwickSample, largeFenwickFilm},  {10, largeFenwickSample, largeFenwickFilm},
};

constexpr FilmStripRow rows[] = {
    {15, "StompParametricEQ", "ParaEQDialsFilmFirst.png", "ParaEQDialsFilmFirstFilm_hv.png"},
    {16, "StompGraphicEQ", "DelayDialsFilmFirst.png", "DelayDialsFilmFirstFilm_hv.png"},
    {23, "StompDeEsser", "SilverVocalDialFirst.png", "SilverVocalDialMatrix.png"},
    {68, "StompSixBandEQ", "ChorusDialsFilmFirst.png", "ChorusDialsFilmFirstFilm_hv.png"},
    {69, "StompPreEQ3", nullptr, nullptr, preEq3Films},
    {83, "StompWendoOctave", "WendoOctaveDialsFilmFirst", "WendoOctaveDialsFilm"},
};
} // namespace

std::span<const FilmStripRow> selectorFilmRows()
{
    return rows;
}

const FilmStripRow* selectorFilmRowOf(std::string_view className)
{
    const auto found = std::ranges::find_if(rows, [className](const FilmStripRow& r) { return r.className == className; });
    // An iterator into a plain array is a pointer, so a hit is returned as it stands. The end
    // pointer refers to no row, so it must be tested for and not returned.
    return found != std::end(rows) ? found : FilmStripStompPanel::rowOf(className);
}
