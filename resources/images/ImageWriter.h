#pragma once

#include "resources/images/ImageRecipe.h"

#include <string>

namespace Resources
{

inline constexpr int pixelsPerPoint = 2;

// The recipe drawn at two pixels per point.
juce::Image renderImage(const ImageRecipe& recipe);
// Draws the recipe and replaces "FOLDER/NAME@2x.png" with it as a PNG file; false, keeping the old file,
// when it cannot.
bool writeImage(const ImageRecipe& recipe, const std::string& folder);

} // namespace Resources
