/*
 * Builds the recipes of round pads that share one size and centre. A disk is painted first and its
 * symbol on top, by a plain function passed in; a glass is an image of its own that holds just a
 * reflection and is otherwise transparent. Disk and glass fit together through the inset of 8
 * points, which is written both in `paintDisk` and in the `glass` calls, so the two have to change
 * together.
 */
#include "resources/images/LooperScreenImages.h"

namespace Resources
{
namespace
{
constexpr int side = 200;
constexpr float centre = side * 0.5f;

// A disk with a raised rim and a face shaded from `light` at the top to `dark` at the bottom.
void paintDisk(juce::Graphics& g, juce::Colour light, juce::Colour dark)
{
    const juce::Rectangle<float> bounds(0.0f, 0.0f, float(side), float(side));
    g.setGradientFill(juce::ColourGradient(juce::Colour(92, 92, 96), 0.0f, 0.0f, juce::Colour(20, 20, 22), 0.0f,
                                           float(side), false));
    g.fillEllipse(bounds.reduced(1.0f));
    // The gradient runs from y 8 to 192, the face's own top and bottom, so both colours are
    // reached in full at its edges.
    g.setGradientFill(juce::ColourGradient(light, 0.0f, 8.0f, dark, 0.0f, float(side) - 8.0f, false));
    g.fillEllipse(bounds.reduced(8.0f));
    g.setColour(juce::Colours::black.withAlpha(0.5f));
    g.drawEllipse(bounds.reduced(8.0f), 1.5f);
}

// The symbol in the middle of a disk, inside the position ring.
using Symbol = void (*)(juce::Graphics&);

// Lets `disk` call its symbol without testing for null.
void noSymbol(juce::Graphics&) {}

void recordDot(juce::Graphics& g)
{
    g.setColour(juce::Colour(220, 30, 24));
    g.fillEllipse(juce::Rectangle<float>(36.0f, 36.0f).withCentre({centre, centre}));
}

void stopSquare(juce::Graphics& g)
{
    g.setColour(juce::Colour(220, 30, 24));
    g.fillRoundedRectangle(juce::Rectangle<float>(30.0f, 30.0f).withCentre({centre, centre}), 3.0f);
}

void pauseBars(juce::Graphics& g)
{
    g.setColour(juce::Colour(200, 200, 200));
    // The bars cover x 86 … 96 and 104 … 114, leaving a gap of 8 points centred on 100.
    g.fillRoundedRectangle(centre - 14.0f, centre - 16.0f, 10.0f, 32.0f, 2.0f);
    g.fillRoundedRectangle(centre + 4.0f, centre - 16.0f, 10.0f, 32.0f, 2.0f);
}

void playTriangle(juce::Graphics& g)
{
    juce::Path triangle;
    // The corners lie at x 88, 88 and 117: their average, about 97.7, is near the centre of 100
    // although the tip reaches further out than the back.
    triangle.addTriangle(centre - 12.0f, centre - 17.0f, centre - 12.0f, centre + 17.0f, centre + 17.0f, centre);
    g.setColour(juce::Colour(40, 210, 60));
    g.fillPath(triangle);
}

ImageRecipe disk(std::string name, juce::Colour light, juce::Colour dark, Symbol symbol)
{
    // The colours and the function pointer are captured by value, because the closure runs after
    // this call has returned.
    return {std::move(name), side, side, [light, dark, symbol](juce::Graphics& g) {
                paintDisk(g, light, dark);
                symbol(g);
            }};
}

// A reflection over the upper half of a disk inset by `inset`.
ImageRecipe glass(std::string name, float inset, float alpha)
{
    return {std::move(name), side, side, [inset, alpha](juce::Graphics& g) {
                const auto face = juce::Rectangle<float>(0.0f, 0.0f, float(side), float(side)).reduced(inset);
                juce::Path shine;
                // With an inset of 8 the face is 184 across and the shine about 140 wide and 101
                // high. The gradient below fades out at y 109, just where the ellipse ends, so no
                // lower edge shows.
                shine.addEllipse(face.withHeight(face.getHeight() * 0.55f).reduced(face.getWidth() * 0.12f, 0.0f));
                g.setGradientFill(juce::ColourGradient(juce::Colours::white.withAlpha(alpha), 0.0f, face.getY(),
                                                       juce::Colours::transparentWhite, 0.0f,
                                                       face.getY() + face.getHeight() * 0.55f, false));
                g.fillPath(shine);
            }};
}

} // namespace

std::vector<ImageRecipe> looperScreenImages()
{
    const juce::Colour face(58, 58, 62), shade(26, 26, 28);
    return {disk("Looper_DiskOff", juce::Colour(44, 44, 46), juce::Colour(22, 22, 24), noSymbol),
            disk("Looper_DiskRec", face, shade, recordDot),
            disk("Looper_DiskCounter", juce::Colour(250, 214, 120), juce::Colour(226, 160, 40), noSymbol),
            disk("Looper_DiskStop", juce::Colour(80, 30, 28), juce::Colour(36, 14, 12), stopSquare),
            disk("Looper_DiskPause", face, shade, pauseBars),
            disk("Looper_DiskPlay", juce::Colour(34, 64, 38), juce::Colour(14, 28, 16), playTriangle),
            glass("Looper_DiskGlass", 8.0f, 0.14f),
            glass("Looper_DiskCounterGlass", 8.0f, 0.3f)};
}

} // namespace Resources
