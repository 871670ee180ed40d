#include "resources/images/StudioLaneImages.h"

namespace Resources
{
namespace
{
const juce::Colour cursorColour{0xffffe21a};

// The head: a triangle across the cursor's width, its point on the bar's line, with a dark rim.
ImageRecipe cursorHead(std::string name, int width, int height)
{
    return {std::move(name), width, height, [=](juce::Graphics& g) {
                const auto w = float(width);
                const auto h = float(height);
                juce::Path head;
                head.addTriangle(1.0f, 1.0f, w - 1.0f, 1.0f, w / 2.0f, h - 1.0f);
                g.setColour(cursorColour);
                g.fillPath(head);
                g.setColour(juce::Colours::black.withAlpha(0.6f));
                g.strokePath(head, juce::PathStrokeType(1.0f));
            }};
}

// The bar: a two-point line, lighter in its middle.
ImageRecipe cursorBar(std::string name, int height)
{
    return {std::move(name), 2, height, [=](juce::Graphics& g) {
                g.setColour(cursorColour.withAlpha(0.85f));
                g.fillRect(0.0f, 0.0f, 2.0f, float(height));
            }};
}
} // namespace

std::vector<ImageRecipe> studioLaneImages()
{
    return {cursorHead("Studio_Cursor", 34, 33), cursorBar("Studio_CursorBar", 40),
            cursorHead("iPad_Studio_Cursor", 34, 33), cursorBar("iPad_Studio_CursorBar", 40)};
}

} // namespace Resources
