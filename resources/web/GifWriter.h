#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <vector>

namespace Resources
{

// A GIF89a file of the frames (all of the first frame's size), each shown for `delayCentiseconds` and
// looped for ever when there are several. The colours are cut to one palette of the 255 most used (at
// five bits a channel); pixels more than half transparent are transparent.
std::vector<uint8_t> gifBytes(const std::vector<juce::Image>& frames, int delayCentiseconds);

// The GIF's image data: codes of `minimumCodeSize` + 1 bits and more, clear code first, as LZW packs them.
std::vector<uint8_t> lzwCodes(const std::vector<uint8_t>& indices, int minimumCodeSize);

} // namespace Resources
