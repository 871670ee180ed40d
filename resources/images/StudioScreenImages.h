#pragma once

#include "resources/images/ImageRecipe.h"

#include <vector>

namespace Resources
{

// The studio's main and projects screens' images: the buttons of the transport and edit bars, the section
// buttons and the pads' commands, the projects screen's buttons (each in its normal and "_selected" state),
// the metronome's blink, the channel-strip panel's handle and a project's default picture for each device
// class.
std::vector<ImageRecipe> studioScreenImages();

} // namespace Resources
