#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <string>

namespace Resources
{

// One image the builder draws: its name (the file is "NAME@2x.png"), its size in points and its drawing,
// made in points on a context the writer has scaled to its pixels.
struct ImageRecipe
{
    std::string name;
    int width = 0, height = 0;
    std::function<void(juce::Graphics&)> paint;
};

// A film: `frames` frames of one size in a single column, frame 0 at the top; `paintFrame` draws one in
// the area given, at its position 0 … 1 along the film.
ImageRecipe filmRecipe(std::string name, int frameWidth, int frameHeight, int frames,
                       std::function<void(juce::Graphics&, juce::Rectangle<float>, float)> paintFrame);

} // namespace Resources
