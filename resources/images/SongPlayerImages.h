#pragma once

#include "resources/images/ImageRecipe.h"

#include <vector>

namespace Resources
{

// The song player screen's images: its sliders' thumb (dark, and lit while held) and track, and the scale
// behind the speed slider.
std::vector<ImageRecipe> songPlayerImages();

} // namespace Resources
