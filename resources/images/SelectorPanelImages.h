#pragma once

#include "resources/images/ImageRecipe.h"

#include <vector>

namespace Resources
{

// The images the selector family's panels add to their layouts: the knob films of the equalisers, the
// octave distortion and the running overdrive that the film-strip images do not draw, the pre-EQ's band
// switch and band backgrounds, the de-esser's letters and the doubler's voice switches.
std::vector<ImageRecipe> selectorPanelImages();

} // namespace Resources
