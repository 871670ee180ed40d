#pragma once

#include "resources/images/ImageRecipe.h"

#include <vector>

namespace Resources
{

// The stomp panels' images: every knob film the panels name (each pair's one-frame sample and its film),
// every effect model's panel (a pedal enclosure in a colour of its own with the model's name, in the
// tablet's and the phone's size), the footswitch up and down and the status LED.
std::vector<ImageRecipe> stompPanelImages();

} // namespace Resources
