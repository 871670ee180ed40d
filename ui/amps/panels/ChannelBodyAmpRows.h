#pragma once

#include "ui/stomps/panels/FilmStripStompPanel.h"

#include <span>
#include <string_view>

// The knob films of the channel and body amp panels, by class.
std::span<const FilmStripRow> channelBodyAmpRows();
const FilmStripRow* channelBodyAmpRowOf(std::string_view className);
