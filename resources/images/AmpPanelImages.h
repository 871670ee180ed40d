#pragma once

#include "resources/images/ImageRecipe.h"

#include <vector>

namespace Resources
{

// The amp panels' images: every amp's front (its body in its maker's colours with the model's name, in the
// tablet's and the phone's size), every knob film the film-strip amp rows name as each device looks it up,
// the makers' logos, the pilot lamps, the cables and the channel plates.
std::vector<ImageRecipe> ampPanelImages();

} // namespace Resources
