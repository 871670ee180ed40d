#include "ui/amps/panels/ChannelBodyAmpRows.h"

#include <algorithm>

namespace
{
constexpr FilmStripRow rows[] = {
    {30, "AmpHaldenDualXenode", "HaldenXenodeDialFilmFirst.png", "HaldenXenodeDialFilm.png"},
    {31, "AmpHaldenTripleXenode", "HaldenXenodeDialFilmFirst.png", "HaldenXenodeDialFilm.png"},
};
} // namespace

std::span<const FilmStripRow> channelBodyAmpRows()
{
    return rows;
}

const FilmStripRow* channelBodyAmpRowOf(std::string_view className)
{
    const auto found = std::ranges::find(rows, className, &FilmStripRow::className);
    return found == std::end(rows) ? nullptr : &*found;
}
