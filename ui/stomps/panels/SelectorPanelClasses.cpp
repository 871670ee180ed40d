/*
 * Builds a compile-time table that pairs class names with functions making their panels. Each
 * maker goes through one helper, which finds the film row by class name and constructs the panel
 * over it; a name without a row yields an empty pointer. Five classes are listed by hand, and the
 * rest are expanded from three arrays, one entry per index.
 */
#include "ui/stomps/StompPanelClasses.h"
#include "ui/stomps/panels/LightStompPanel.h"
#include "ui/stomps/panels/SelectorPanelRows.h"
#include "ui/stomps/panels/StompAcousticSimulator.h"
#include "ui/stomps/panels/StompDeEsser.h"
#include "ui/stomps/panels/StompDouble.h"
#include "ui/stomps/panels/StompFoxPhaser.h"
#include "ui/stomps/panels/StompOCD.h"
#include "ui/stomps/panels/StompPreEQ3.h"

#include <array>
#include <utility>

namespace
{
using Made = std::unique_ptr<StompControllerBase>;

// A panel over the film row of its class name; none when no table holds that row.
template <typename Panel, typename... Rows> Made over(const char* className, const Rows&... rows)
{
    const FilmStripRow* film = selectorFilmRowOf(className);
    return film ? std::make_unique<Panel>(*film, rows...) : nullptr;
}

constexpr const char* preEq3 = "StompPreEQ3";
constexpr const char* deEsser = "StompDeEsser";
constexpr const char* doubler = "StompDouble";
constexpr const char* ocd = "StompOCD";
constexpr const char* acousticSimulator = "StompAcousticSimulator";
// The equalisers that only choose their film.
constexpr const char* filmOnly[] = {"StompGraphicEQ", "StompParametricEQ", "StompSixBandEQ"};

template <size_t i> Made makeFilmOnly()
{
    return over<FilmStripStompPanel>(filmOnly[i]);
}

template <size_t i> Made makeLight()
{
    return over<LightStompPanel>(lightRows[i].className, lightRows[i]);
}

template <size_t i> Made makeProxySelector()
{
    const ProxySelectorRow& row = proxySelectorRows[i];
    // The string_view compares the text; two const char pointers would compare addresses. The row
    // of that name gets a panel class of its own, and other rows share the general one.
    return std::string_view(row.className) == "StompFoxPhaser" ? over<StompFoxPhaser>(row.className, row)
                                                               : over<ProxySelectorStompPanel>(row.className, row);
}

template <size_t... f, size_t... l, size_t... p>
constexpr auto classesOf(std::index_sequence<f...>, std::index_sequence<l...>, std::index_sequence<p...>)
{
    // The index packs turn array positions into template arguments, so each maker is a plain
    // function with no captured row: f = 0, 1, 2 gives the makers of the three filmOnly names.
    return std::array{
        StompPanelClass{preEq3, [] { return over<StompPreEQ3>(preEq3); }},
        StompPanelClass{deEsser, [] { return over<StompDeEsser>(deEsser); }},
        StompPanelClass{doubler, [] { return over<StompDouble>(doubler); }},
        StompPanelClass{ocd, [] { return over<StompOCD>(ocd); }},
        StompPanelClass{acousticSimulator, [] { return over<StompAcousticSimulator>(acousticSimulator); }},
        StompPanelClass{filmOnly[f], &makeFilmOnly<f>}...,
        StompPanelClass{lightRows[l].className, &makeLight<l>}...,
        StompPanelClass{proxySelectorRows[p].className, &makeProxySelector<p>}...,
    };
}

// The sequence lengths come from the arrays, so a row added to one of them enters the table by
// itself.
constexpr auto selectorClasses =
    classesOf(std::make_index_sequence<std::size(filmOnly)>(), std::make_index_sequence<std::size(lightRows)>(),
              std::make_index_sequence<std::size(proxySelectorRows)>());
} // namespace

std::span<const StompPanelClass> selectorPanelClasses()
{
    // The table has static storage, so the span stays valid for the whole run.
    return selectorClasses;
}
