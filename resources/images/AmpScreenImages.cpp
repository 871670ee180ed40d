#include "resources/images/AmpScreenImages.h"

#include "resources/images/PedalboardImages.h"
#include "ui/kit/WidgetsColour.h"

namespace Resources
{
namespace
{
// The phone's bar over the amp panel: a dark strip, lighter at its top, with a lit rim along its bottom edge.
ImageRecipe topBar()
{
    return {"AmpTopBar", 320, 44, [](juce::Graphics& g) {
                g.setGradientFill(juce::ColourGradient(juce::Colour(0xff383632), 0.0f, 0.0f, juce::Colour(0xff161514),
                                                       0.0f, 44.0f, false));
                g.fillRect(0.0f, 0.0f, 320.0f, 44.0f);
                g.setColour(widgetsColour.withAlpha(0.35f));
                g.fillRect(0.0f, 43.0f, 320.0f, 1.0f);
            }};
}

// The cabinet: a speaker box with its cone.
juce::Path cabinetSign(juce::Rectangle<float> box)
{
    juce::Path sign;
    sign.addRoundedRectangle(box, 2.0f);
    sign.addEllipse(box.reduced(box.getWidth() * 0.2f));
    return sign;
}
} // namespace

std::vector<ImageRecipe> ampScreenImages()
{
    std::vector<ImageRecipe> images{topBar()};
    addSymbolButton(images, "AmpBypassButton", powerSign);
    addSymbolButton(images, "AmpPlusButton", plusSign);
    addSymbolButton(images, "AmpCabButton", cabinetSign);
    addEdgeTab(images, "PostFxStompsButton", "STOMPS");
    return images;
}

} // namespace Resources
