/*
 * Packs a film into one closure that copies its arguments and paints the frames from top to
 * bottom.
 */
#include "resources/images/ImageRecipe.h"

namespace Resources
{

ImageRecipe filmRecipe(std::string name, int frameWidth, int frameHeight, int frames,
                       std::function<void(juce::Graphics&, juce::Rectangle<float>, float)> paintFrame)
{
    return {std::move(name), frameWidth, frameHeight * frames,
            [=](juce::Graphics& g)
            {
                for (int frame = 0; frame < frames; ++frame)
                {
                    const juce::Rectangle<float> area(0.0f, float(frame * frameHeight), float(frameWidth),
                                                      float(frameHeight));
                    // Undoes the clip after each frame: clips only shrink, so frame 1 would
                    // otherwise have nothing left to draw in.
                    juce::Graphics::ScopedSaveState state(g);
                    g.reduceClipRegion(area.toNearestInt());
                    // Four frames get 0, 1/3, 2/3 and 1; a lone frame gets 0 instead of 0 / 0.
                    paintFrame(g, area, frames > 1 ? float(frame) / float(frames - 1) : 0.0f);
                }
            }};
}

} // namespace Resources
