#pragma once

#include "resources/images/ImageRecipe.h"

#include <vector>

namespace Resources
{

// The studio mixer's images: the transport counter's two printed faces and its digit wheel, the film of
// the page titles, the needle meters' face, the position slider's track, cap and cursor, and the tape animation's
// tape, wheels and record mechanism.
std::vector<ImageRecipe> mixerScreenImages();

} // namespace Resources
