#pragma once

#include "resources/images/ImageRecipe.h"

#include <vector>

namespace Resources
{

// The images the rocker-pedal, choir, morph and pitch-fix panels add to their models' panels: the rocker
// pedals' films, the mode sliders' films (one frame a position), their dials, the morph's
// pad, finger mark and axis switches, the choir's voice switches, arrows and scale button, the pitch fix's
// key buttons and correction meter, and the digit labels' characters under the prefixes
// "fontsize22_digit_" and "white_fontsize17_digit_".
std::vector<ImageRecipe> pedalPanelImages();

} // namespace Resources
