#pragma once

#include "ui/stomps/panels/FilmStripStompPanel.h"

#include <span>
#include <string_view>

// The film rows of the selector family's panels that the film-strip table does not hold: the pre-EQ, the
// de-esser, the three equalisers and the octave distortion.
std::span<const FilmStripRow> selectorFilmRows();
// The row of a class, from this family's rows or else the film-strip table's; null for neither.
const FilmStripRow* selectorFilmRowOf(std::string_view className);
