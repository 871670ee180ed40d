#pragma once

#include "ui/amps/panels/FilmStripAmpPanel.h"

#include <span>
#include <string_view>

// The film-strip row of an amp panel class with knobs of its own: its shared row, plus the films and
// touches its panel gives some knobs (a film of a tag replaces the shared row's; a touch of a tag the
// shared row already touches is left out). Made once per class and kept for the life of the program, since
// panels hold their row; null for a class without a shared row. Main thread only.
const FilmStripAmpRow* filmStripAmpRowWith(std::string_view className, std::span<const TagFilm> films,
                                           std::span<const TagTouch> touches);
