#pragma once

#include "resources/images/ImageRecipe.h"

#include <vector>

namespace Resources
{

// The images the tempo, light and thirty-band EQ stomp panels add to their layouts: the engine-driven
// lamps (lit, and the dark socket under each), the compression meter's sample and film, the equaliser's
// knob film, its display screen and its reset button.
std::vector<ImageRecipe> tempoPanelImages();

} // namespace Resources
