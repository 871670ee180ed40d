#include "resources/images/PedalboardImages.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/WidgetsColour.h"

namespace Resources
{
namespace
{

// The top bar over the tablet's panels: a dark strip with a lit rim along its bottom edge.
ImageRecipe topBar()
{
    return {"PedalboardTopBar", 1024, 27, [](juce::Graphics& g) {
                g.setGradientFill(juce::ColourGradient(juce::Colour(0xff2e2e2e), 0.0f, 0.0f, juce::Colour(0xff141414),
                                                       0.0f, 27.0f, false));
                g.fillRect(0.0f, 0.0f, 1024.0f, 27.0f);
                g.setColour(widgetsColour.withAlpha(0.35f));
                g.fillRect(0.0f, 26.0f, 1024.0f, 1.0f);
            }};
}

// The handle under the phone's chain: a rounded tab with three grip lines.
ImageRecipe carouselHandle()
{
    return {"CarouselHandle", 60, 20, [](juce::Graphics& g) {
                const juce::Rectangle<float> area(60.0f, 20.0f);
                juce::Path tab;
                tab.addRoundedRectangle(area.getX(), area.getY(), area.getWidth(), area.getHeight(), 6.0f, 6.0f,
                                        false, false, true, true);
                g.setColour(juce::Colour(0xff3a3a3a));
                g.fillPath(tab);
                g.setColour(juce::Colour(0xffa0a0a0));
                for (const float y : {6.0f, 10.0f, 14.0f})
                    g.fillRect(20.0f, y, 20.0f, 1.5f);
            }};
}

// A button with its symbol or title, lit in the widgets' colour when selected.
void addButton(std::vector<ImageRecipe>& images, const std::string& name, const std::string& title, int width,
               int height)
{
    for (const bool selected : {false, true})
        images.push_back({name + (selected ? "_selected" : ""), width, height, [=](juce::Graphics& g) {
                              const auto area = juce::Rectangle<float>(float(width), float(height)).reduced(1.5f);
                              g.setColour(selected ? widgetsColour : juce::Colour(0xff2c2c2c));
                              g.fillRoundedRectangle(area, 4.0f);
                              g.setColour(selected ? juce::Colours::black : widgetsColour.withAlpha(0.85f));
                              g.drawRoundedRectangle(area, 4.0f, 1.5f);
                              const float size = std::min(area.getHeight() * 0.6f,
                                                          area.getWidth() * 1.4f / float(std::max<size_t>(2, title.size())));
                              g.setFont(appFont(size, true));
                              g.drawText(title, area, juce::Justification::centred);
                          }});
}

// A tab at the screen's edge with its title running upwards.
void addEdgeTab(std::vector<ImageRecipe>& images, const std::string& name, const std::string& title)
{
    constexpr int width = 24, height = 64;
    for (const bool selected : {false, true})
        images.push_back({name + (selected ? "_selected" : ""), width, height, [=](juce::Graphics& g) {
                              const auto area = juce::Rectangle<float>(float(width), float(height)).reduced(1.0f);
                              g.setColour(selected ? widgetsColour : juce::Colour(0xff2c2c2c));
                              g.fillRoundedRectangle(area, 4.0f);
                              g.setColour(selected ? juce::Colours::black : widgetsColour.withAlpha(0.85f));
                              g.addTransform(juce::AffineTransform::rotation(-juce::MathConstants<float>::halfPi,
                                                                             area.getCentreX(), area.getCentreY()));
                              g.setFont(appFont(11.0f, true));
                              g.drawText(title, area.withSizeKeepingCentre(area.getHeight(), area.getWidth()),
                                         juce::Justification::centred);
                          }});
}
} // namespace

std::vector<ImageRecipe> pedalboardImages()
{
    std::vector<ImageRecipe> images{topBar(), carouselHandle()};
    addButton(images, "PedalboardBypassButton", "BYP", 40, 26);
    addButton(images, "PedalboardPlusButton", "+", 40, 26);
    addEdgeTab(images, "PedalboardPostFxButton", "POST FX");
    addEdgeTab(images, "PedalboardFeedKillButton", "FBK");
    return images;
}

} // namespace Resources
