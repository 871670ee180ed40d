#pragma once

#include "resources/images/ImageRecipe.h"

#include <vector>

namespace Resources
{

// The drum track views' images: the cymbal mark of a drum clip, dim on an unselected clip and dark on a
// selected (orange) one.
std::vector<ImageRecipe> drumScreenImages();

} // namespace Resources
