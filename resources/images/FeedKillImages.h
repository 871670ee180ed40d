#pragma once

#include "resources/images/ImageRecipe.h"

#include <vector>

namespace Resources
{

// The feedback killer's images: its pedal's body, the notch and Learn buttons (normal and "_selected"),
// the footswitch (off and "On"), the learning progress ring (sample and film) and the page's back button.
std::vector<ImageRecipe> feedKillImages();

} // namespace Resources
