#pragma once

#include "resources/images/ImageRecipe.h"

#include <vector>

namespace Resources
{

// The studio timeline's images: the play cursor's head (a yellow triangle pointing down at the position)
// and its bar (a thin yellow line the cursor stretches down over the lanes), for the phone and the tablet.
std::vector<ImageRecipe> studioLaneImages();

} // namespace Resources
