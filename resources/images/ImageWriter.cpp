/*
 * Renders a recipe into memory, encodes it there as PNG and goes to the disk just with the
 * finished bytes.
 */
#include "resources/images/ImageWriter.h"

#include "platform/base/ReplacementFile.h"

namespace Resources
{

juce::Image renderImage(const ImageRecipe& recipe)
{
    // The bitmap starts out transparent, so whatever a recipe leaves unpainted stays see-through.
    juce::Image image(juce::Image::ARGB, recipe.width * pixelsPerPoint, recipe.height * pixelsPerPoint, true);
    juce::Graphics g(image);
    // A recipe of 48 by 48 points fills 96 by 96 pixels.
    g.addTransform(juce::AffineTransform::scale(float(pixelsPerPoint)));
    recipe.paint(g);
    return image;
}

bool writeImage(const ImageRecipe& recipe, const std::string& folder)
{
    juce::MemoryOutputStream png;
    if (!juce::PNGImageFormat().writeImageToStream(renderImage(recipe), png)) return false;
    return Platform::replaceFileContents(folder + "/" + recipe.name + "@2x.png", png.getData(),
                                         png.getDataSize());
}

} // namespace Resources
