#pragma once

#include "ui/amps/panels/FilmStripAmpPanel.h"

#include <string_view>

// The film-strip row of a channel or body amp panel class: the shared row of its class, or the family's own
// for the classes the shared rows leave out; null for another class.
const FilmStripAmpRow* channelBodyAmpRowOf(std::string_view className);
// The family's own rows.
std::span<const FilmStripAmpRow> channelBodyAmpRows();
