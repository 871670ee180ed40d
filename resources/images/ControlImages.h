#pragma once

#include "resources/images/ImageRecipe.h"

#include <vector>

namespace Resources
{

// The images of the controls kit under the names the controls and screens ask for: knob films and
// samples, the thumb wheel, level steps and strips, toggles, the slide switch's lever, three-way
// positions, lamps, the digit display's characters and the fader's cap and track.
std::vector<ImageRecipe> controlImages();

} // namespace Resources
