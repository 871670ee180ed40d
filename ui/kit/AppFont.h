#pragma once

#include <juce_graphics/juce_graphics.h>

// The one typeface of the screens: a free font the setup installs (Debian's fonts-dejavu-core).
inline constexpr const char* appFontName = "DejaVu Sans";

inline juce::Font appFont(float height, bool bold = false)
{
    return juce::Font(appFontName, height, bold ? juce::Font::bold : juce::Font::plain);
}
