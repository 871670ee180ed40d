#pragma once

#include "ui/stomps/panels/FilmStripStompPanel.h"

#include <span>
#include <string_view>

// The film-strip row of a class with knobs of its own: its plain row, plus the films and touches a panel
// with behaviour of its own gives some knobs (a film of a tag replaces the plain row's; a touch of a tag the
// plain row already touches is left out). Made once per class and kept for the life of the
// program, since panels hold their row; null for a class without a plain row. Main thread only.
const FilmStripRow* filmStripRowWith(std::string_view className, std::span<const TagFilm> films,
                                     std::span<const TagTouch> touches);
