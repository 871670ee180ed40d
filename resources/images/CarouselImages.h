#pragma once

#include "resources/images/CarouselDescription.h"
#include "resources/images/ImageRecipe.h"

#include <vector>

namespace Resources
{

// The images the descriptions name, each once: the rows' background, the groups' logos and every
// model's thumbnail with its marked variant.
std::vector<ImageRecipe> carouselImages(const std::vector<CarouselDescription>& descriptions);

} // namespace Resources
