/*
 * Holds the film-strip rows of amps that the shared table lacks, and looks a class name up in them
 * first and in the shared rows after. The own rows are built on first use, because one of them is
 * a changed copy of a shared row, and are not altered later, so pointers and spans into them stay
 * valid.
 */
#include "ui/amps/panels/ChannelBodyAmpRows.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr TagFilm corwinFilms[] = {{26, "CorwinV3MBoostDialFilmFirst.png", "CorwinV3MBoostDialFilm.png"}};

// The Dual Xenode's knobs are the Triple Xenode's.
FilmStripAmpRow dualXenodeRow()
{
    // Needs the shared table to keep a row of this name, as the copy is taken straight through the
    // returned pointer. Only the model and class name differ, so a film changed there changes here
    // too.
    FilmStripAmpRow row = *filmStripAmpRowOf("AmpHaldenTripleXenode");
    row.plain.model = 30;
    row.plain.className = "AmpHaldenDualXenode";
    return row;
}

const std::vector<FilmStripAmpRow>& ownRows()
{
    static const std::vector<FilmStripAmpRow> rows{
        dualXenodeRow(),
        {{24, "AmpEndelPowerball", "iPhoneENDELPowerballDialFilmFirst.png", "iPhoneENDELPowerballDialFilm.png"},
         FilmNaming::chosen,
         "EndelPowerballDialFilmStripFirst.png",
         "EndelPowerballDialFilmStrip.png"},
        {{25, "AmpEndelFerrow", "ENDELE650DialsFilmFirst.png", "ENDELE650DialsFilm.png"}},
        {{50, "AmpCorwinV3M", "CorwinV3MDialFilmFirst.png", "CorwinV3MDialFilm.png", corwinFilms}},
        {{33, "AmpHaldenLorvikIII", "HaldenLorvik3DialNotPulledFilmFirst.png", "HaldenLorvik3DialNotPulledFilm.png"}},
        {{34, "AmpHaldenLorvikIV", "HaldenLorvik4DialNotPulledFilmFirst%@.png", "HaldenLorvik4DialNotPulledFilm%@.png"},
         FilmNaming::formatted},
    };
    return rows;
}
} // namespace

std::span<const FilmStripAmpRow> channelBodyAmpRows()
{
    return ownRows();
}

const FilmStripAmpRow* channelBodyAmpRowOf(std::string_view className)
{
    const auto& rows = ownRows();
    const auto found = std::ranges::find_if(rows, [className](const FilmStripAmpRow& r) { return r.plain.className == className; });
    return found != rows.end() ? &*found : filmStripAmpRowOf(className);
}
