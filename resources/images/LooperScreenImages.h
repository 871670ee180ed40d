#pragma once

#include "resources/images/ImageRecipe.h"

#include <vector>

namespace Resources
{

// The looper page's pads: the disk of each track state (empty, ready, count-in, recording, stopped,
// playing), the glass over the disk and the glass of the count-in disk.
std::vector<ImageRecipe> looperScreenImages();

} // namespace Resources
