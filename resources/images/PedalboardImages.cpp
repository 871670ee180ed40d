/*
 * Makes the recipes for the pedalboard screen's frame: a bar, a handle, two symbol buttons and two
 * edge tabs. The bar and handle are single images of fixed size. Each button and tab comes as a
 * pair, the plain name and the same name with _selected, drawn by one lambda that swaps the
 * colours. A symbol is passed as a function that returns a path for a given box, so
 * addSymbolButton alone decides its size, stroke and colour.
 */
#include "resources/images/PedalboardImages.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/WidgetsColour.h"

#include <functional>

namespace Resources
{
namespace
{

// The top bar over the tablet's panels: a dark strip with a lit rim along its bottom edge.
ImageRecipe topBar()
{
    return {"PedalboardTopBar", 1024, 27, [](juce::Graphics& g) {
                // The gradient runs over the bar's full height of 27, and the rim is the last row,
                // from 26 to 27. The height appears in all of these numbers, so they must change
                // together.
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
                // The four flags choose the corners to round, top ones first: the top stays square
                // and only the bottom corners are curved.
                tab.addRoundedRectangle(area.getX(), area.getY(), area.getWidth(), area.getHeight(), 6.0f, 6.0f,
                                        false, false, true, true);
                g.setColour(juce::Colour(0xff3a3a3a));
                g.fillPath(tab);
                g.setColour(juce::Colour(0xffa0a0a0));
                // The grip lines span x 20 to 40, centred in the 60 point width.
                for (const float y : {6.0f, 10.0f, 14.0f})
                    g.fillRect(20.0f, y, 20.0f, 1.5f);
            }};
}

} // namespace

// A round button with its symbol drawn in the widgets' colour, the colours swapped when selected.
void addSymbolButton(std::vector<ImageRecipe>& images, const std::string& name,
                     std::function<juce::Path(juce::Rectangle<float>)> symbol)
{
    constexpr int width = 40, height = 26;
    // The lambda copies the flag and the symbol function, so each recipe can be drawn after this
    // call has returned.
    for (const bool selected : {false, true})
        images.push_back({name + (selected ? "_selected" : ""), width, height, [=](juce::Graphics& g) {
                              // The inset leaves a 37 by 23 area, and half its height, 11.5, as
                              // corner radius makes the ends full half circles.
                              const auto area = juce::Rectangle<float>(float(width), float(height)).reduced(1.5f);
                              g.setColour(selected ? widgetsColour : juce::Colour(0xff262626));
                              g.fillRoundedRectangle(area, area.getHeight() / 2.0f);
                              g.setColour(selected ? juce::Colours::black : widgetsColour);
                              g.strokePath(symbol(area.withSizeKeepingCentre(14.0f, 14.0f)),
                                           juce::PathStrokeType(2.0f, juce::PathStrokeType::curved,
                                                                juce::PathStrokeType::rounded));
                          }});
}

// The bypass's power sign: a ring open at the top with a stroke through the opening.
juce::Path powerSign(juce::Rectangle<float> box)
{
    juce::Path sign;
    // The angles are in radians, clockwise from the top. Starting at 0.6 and stopping 0.6 short of
    // a full turn leaves a gap of 1.2 radians, about 69 degrees, centred on the top for the
    // stroke. The last argument starts a new sub-path, so no line is drawn to the arc's beginning.
    sign.addCentredArc(box.getCentreX(), box.getCentreY(), box.getWidth() / 2.0f, box.getHeight() / 2.0f, 0.0f,
                       0.6f, juce::MathConstants<float>::twoPi - 0.6f, true);
    sign.startNewSubPath(box.getCentreX(), box.getY() - 1.0f);
    sign.lineTo(box.getCentreX(), box.getCentreY());
    return sign;
}

juce::Path plusSign(juce::Rectangle<float> box)
{
    // Two separate sub-paths, since a single one would also draw a line from the end of the first
    // stroke to the start of the second.
    juce::Path sign;
    sign.startNewSubPath(box.getCentreX(), box.getY());
    sign.lineTo(box.getCentreX(), box.getBottom());
    sign.startNewSubPath(box.getX(), box.getCentreY());
    sign.lineTo(box.getRight(), box.getCentreY());
    return sign;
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
                              // The transform applies to all that is drawn after it, so the tab's
                              // face has to be filled before. A quarter turn anticlockwise about
                              // the centre makes the text read upwards.
                              g.addTransform(juce::AffineTransform::rotation(-juce::MathConstants<float>::halfPi,
                                                                             area.getCentreX(), area.getCentreY()));
                              g.setFont(appFont(11.0f, true));
                              // The text's box has width and height swapped, 62 by 22 about the
                              // same centre, so that once turned it covers the 22 by 62 tab
                              // exactly.
                              g.drawText(title, area.withSizeKeepingCentre(area.getHeight(), area.getWidth()),
                                         juce::Justification::centred);
                          }});
}

std::vector<ImageRecipe> pedalboardImages()
{
    // The two single images come first and the four calls add a pair each, ten recipes in all.
    std::vector<ImageRecipe> images{topBar(), carouselHandle()};
    addSymbolButton(images, "PedalboardBypassButton", powerSign);
    addSymbolButton(images, "PedalboardPlusButton", plusSign);
    addEdgeTab(images, "PedalboardPostFxButton", "POST FX");
    addEdgeTab(images, "PedalboardFeedKillButton", "FBK");
    return images;
}

} // namespace Resources
