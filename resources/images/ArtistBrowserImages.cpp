/*
 * Supplies the one picture of the artist browser, a 55 square tile painted by a lambda in three
 * layers: background, ring, then two bars.
 */
#include "resources/images/ArtistBrowserImages.h"

#include "ui/kit/WidgetsColour.h"

namespace Resources
{

std::vector<ImageRecipe> artistBrowserImages()
{
    // A dark tile with the widgets' colour ringing two pause bars.
    return {{"ArtistHitsPreviewActive", 55, 55,
             [](juce::Graphics& g)
             {
                 const juce::Rectangle<float> area(55.0f, 55.0f);
                 g.setColour(juce::Colour(0xff202428));
                 g.fillRoundedRectangle(area, 4.0f);
                 g.setColour(widgetsColour);
                 g.drawEllipse(area.reduced(9.0f), 2.5f);
                 // The bars span 20 to 25 and 30 to 35, evenly about the centre at 27.5.
                 g.fillRoundedRectangle(juce::Rectangle<float>(20.0f, 19.0f, 5.0f, 17.0f), 1.5f);
                 g.fillRoundedRectangle(juce::Rectangle<float>(30.0f, 19.0f, 5.0f, 17.0f), 1.5f);
             }}};
}

} // namespace Resources
