#pragma once

#include "resources/images/ImageRecipe.h"

#include <vector>

namespace Resources
{

// The images of the studio's channel strips, track headers and tape recorder page: the strips' buttons
// (mute, solo, arm, real-time track, send switches) in their two looks, the send line, the phone's channel
// background, the FX button's off, live and frozen looks, and the recorder's cassette, reel hub, tape pack,
// position level and marker, meters' background and glass. The knobs and faders use the controls' images.
std::vector<ImageRecipe> stripImages();

} // namespace Resources
