#pragma once

#include "resources/images/ImageRecipe.h"

#include <vector>

namespace Resources
{

// The presets lists' bar buttons, each at rest ("Off") and pressed or selected ("On"): edit (a pencil), add
// (a plus) and save (an arrow into a tray).
std::vector<ImageRecipe> presetsScreenImages();

} // namespace Resources
