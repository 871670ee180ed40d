#pragma once

#include <juce_graphics/juce_graphics.h>

// The screens' one accent colour, the core's preferred widgets colour (RGB 253, 169, 41): selections, lit
// controls, bars and the drawn images' highlights.
inline const juce::Colour widgetsColour{253, 169, 41};
