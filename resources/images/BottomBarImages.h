#pragma once

#include "resources/images/ImageRecipe.h"

#include <vector>

namespace Resources
{

// The bottom bar's images under the names the bar asks for: the section buttons, the tuner switch and the
// transport (each NAME and NAME_selected), the metronome's beat light (NAME and NAME_highlighted), and the
// level sliders' thumbs and track.
std::vector<ImageRecipe> bottomBarImages();

} // namespace Resources
