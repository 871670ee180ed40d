#pragma once

#include "resources/images/ImageRecipe.h"

#include <vector>

namespace Resources
{

// The cabinet screen's images: every cabinet's picture (the phone's and the tablet's "_iPad"), drawn from the
// speaker layout the screen places its microphones by; the frames of the two stands and of every microphone
// (the capsule of frame f where the stands' capsule tracks put it); the screen's buttons, blend
// background and slider thumbs, the tweeter knob's film, and the preview's cone and close button.
std::vector<ImageRecipe> cabinetScreenImages();

} // namespace Resources
