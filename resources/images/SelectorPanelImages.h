#pragma once

#include "resources/images/ImageRecipe.h"

#include <vector>

namespace Resources
{

// The images the selector family's panels add to their layouts: the films of the equalisers', the octave
// distortion's and the on and off dials of the overdrive that the film-strip images do not draw, the
// acoustic simulator's type wheels, the pre-EQ's band switch and band backgrounds, the de-esser's letters
// and the doubler's voice switches.
std::vector<ImageRecipe> selectorPanelImages();

} // namespace Resources
