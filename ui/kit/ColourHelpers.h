#pragma once

#include <juce_graphics/juce_graphics.h>

#include <string>

// An opaque colour of components 0 to 255.
juce::Colour colorWithIntegerRGB(int red, int green, int blue);
// The colour written as "red<sep>green<sep>blue[<sep>alpha]", components 0 to 255 (a missing or unreadable
// one counts as 0); opaque without an alpha.
juce::Colour colorValueSeparatedWith(const std::string& text, const std::string& separator);
