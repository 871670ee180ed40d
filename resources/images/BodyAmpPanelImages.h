#pragma once

#include "resources/images/ImageRecipe.h"

#include <vector>

namespace Resources
{

// The images of the amp panels whose body follows the channel and the bypass: the mode flip switch's
// three positions, the power valves lit and unlit by device, the channel buttons and labels, the backs of
// the amps and the buttons that turn a panel to its back and to its front.
std::vector<ImageRecipe> bodyAmpPanelImages();

} // namespace Resources
