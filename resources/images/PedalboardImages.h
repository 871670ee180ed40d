#pragma once

#include "resources/images/ImageRecipe.h"

#include <vector>

namespace Resources
{

// The pedalboard's images: the tablet's top bar, the phone's carousel handle and the buttons (post effects,
// feedback killer, bypass, plus), each button in its normal and its "_selected" state.
std::vector<ImageRecipe> pedalboardImages();

} // namespace Resources
