#pragma once

#include "resources/images/ImageRecipe.h"

#include <vector>

namespace Resources
{

// The amp screen's images: the phone's top bar, the bypass, plus and cabinet buttons in their normal and
// "_selected" states, and the post-effect screen's stomps tab.
std::vector<ImageRecipe> ampScreenImages();

} // namespace Resources
