#pragma once

#include "resources/images/ImageRecipe.h"

#include <vector>

namespace Resources
{

// The images of the live screen under the names it asks for: its background, the close and settings buttons
// of its top bar, and the track and fill of the pedal inputs' live-value bars.
std::vector<ImageRecipe> liveImages();

} // namespace Resources
