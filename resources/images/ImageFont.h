#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Resources
{

// The free font the images' texts are drawn in (installed with the system's fonts).
inline juce::Font imageFont(float height, bool bold = true)
{
    return juce::Font("DejaVu Sans", height, bold ? juce::Font::bold : juce::Font::plain);
}

} // namespace Resources
