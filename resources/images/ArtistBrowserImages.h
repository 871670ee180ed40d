#pragma once

#include "resources/images/ImageRecipe.h"

#include <vector>

namespace Resources
{

// The artist song browser's images: the playing picture a song's artwork turns to while its preview plays.
std::vector<ImageRecipe> artistBrowserImages();

} // namespace Resources
