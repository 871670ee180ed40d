#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <vector>

namespace Resources
{

// The song transfer page's images, drawn for it: the header banner (480 by 72 pixels), the loader's
// turning ring (eight frames of 32 by 32) and the page icon (32 by 32).
juce::Image headerImage();
std::vector<juce::Image> loaderFrames();
juce::Image iconImage();

// An icon file (".ico") holding one image as PNG.
std::vector<uint8_t> icoBytes(const juce::Image& image);

} // namespace Resources
