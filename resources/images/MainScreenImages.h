#pragma once

#include "resources/images/ImageRecipe.h"

#include <vector>

namespace Resources
{

// The main screen's images: the launch images, the pedalboard's and the amp's backgrounds, and its
// buttons (help, live, menu, feedback killer, the tablet's selector buttons and the phone's top selector),
// each in its normal and its "_selected" state.
std::vector<ImageRecipe> mainScreenImages();

} // namespace Resources
