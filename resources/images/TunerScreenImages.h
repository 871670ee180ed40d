#pragma once

#include "resources/images/ImageRecipe.h"

#include <vector>

namespace Resources
{

// The precision tuner screen's images: the studio panel's backdrop and the glass over its seismograph, the
// live panel's backdrop and its middle line.
std::vector<ImageRecipe> tunerScreenImages();

} // namespace Resources
