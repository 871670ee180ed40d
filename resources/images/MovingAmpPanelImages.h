#pragma once

#include "resources/images/ImageRecipe.h"

#include <vector>

namespace Resources
{

// The images the amp panels with moving parts, lamps, stepped selectors and an effects section add to
// their fronts: the power knob's cap, the worn cabinet and its mask, input and jumper cables, pulled and
// stepped knob films, the three-way push buttons and small switches, the channel lamps and LEDs, the cycle
// buttons, the effect slider and the effect sub-panels.
std::vector<ImageRecipe> movingAmpPanelImages();

} // namespace Resources
