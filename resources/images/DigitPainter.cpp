/*
 * Draws one character of a digit display. A lookup by text decides the route: a character with an
 * entry in the glyph table is drawn as seven segments, and the rest are drawn as shapes of their
 * own. Both routes place their points as fractions of the same slightly inset cell, so characters
 * scale with the area and line up with each other.
 */
#include "resources/images/DigitPainter.h"

#include <array>
#include <cstdint>

namespace Resources
{
namespace
{
// These strings are also image names. One without a glyph entry needs a branch in paintSymbol, or
// it comes out as the down arrow.
constexpr const char* characters[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9",  "A",
                                      "B", "C", "D", "E", "F", "G", "#", ".", "-", "up", "down"};

// Segments a (top) … g (middle) as bits 0 … 6.
struct Glyph
{
    std::string_view character;
    std::uint8_t segments;
};
constexpr Glyph glyphs[] = {
    {"0", 0x3f}, {"1", 0x06}, {"2", 0x5b}, {"3", 0x4f}, {"4", 0x66}, {"5", 0x6d},
    {"6", 0x7d}, {"7", 0x07}, {"8", 0x7f}, {"9", 0x6f}, {"A", 0x77}, {"B", 0x7c},
    {"C", 0x39}, {"D", 0x5e}, {"E", 0x79}, {"F", 0x71}, {"G", 0x3d}, {"-", 0x40},
};

const juce::Colour lit(0xffff3b24);
const juce::Colour dim(0x30ff3b24);

const Glyph* glyphOf(std::string_view character)
{
    for (const Glyph& glyph : glyphs)
        if (glyph.character == character) return &glyph;
    // Null isn't an error here: it tells paintDigit to draw a symbol.
    return nullptr;
}

// The seven segments' ends in a unit cell, as (x0, y0, x1, y1).
constexpr std::array<std::array<float, 4>, 7> segmentLines = {{
    {0.2f, 0.08f, 0.8f, 0.08f},   // a
    {0.84f, 0.12f, 0.84f, 0.46f}, // b
    {0.84f, 0.54f, 0.84f, 0.88f}, // c
    {0.2f, 0.92f, 0.8f, 0.92f},   // d
    {0.16f, 0.54f, 0.16f, 0.88f}, // e
    {0.16f, 0.12f, 0.16f, 0.46f}, // f
    {0.2f, 0.5f, 0.8f, 0.5f},     // g
}};

void paintSegments(juce::Graphics& g, juce::Rectangle<float> cell, std::uint8_t segments)
{
    const float thickness = cell.getWidth() * 0.14f;
    for (size_t s = 0; s < segmentLines.size(); ++s)
    {
        const auto& [x0, y0, x1, y1] = segmentLines[s];
        // Entry s of the line table belongs to bit s of the glyph, so the two orders must stay the
        // same. Unlit segments are drawn too, in the same red at low opacity.
        g.setColour((segments >> s) & 1 ? lit : dim);
        const juce::Line<float> line(cell.getRelativePoint(x0, y0), cell.getRelativePoint(x1, y1));
        g.drawLine(line, thickness);
    }
}

void paintSymbol(juce::Graphics& g, juce::Rectangle<float> cell, std::string_view character)
{
    g.setColour(lit);
    const float thickness = cell.getWidth() * 0.1f;
    // The point sits in the lower right corner, where segments c and d meet.
    if (character == ".")
        g.fillEllipse(juce::Rectangle<float>(thickness * 2.0f, thickness * 2.0f)
                          .withCentre(cell.getRelativePoint(0.84f, 0.92f)));
    else if (character == "#")
        for (const float at : {0.38f, 0.62f})
        {
            // `at` serves as x for the upright and as y for the crossbar. Uprights lean left
            // towards the bottom and crossbars rise to the right.
            g.drawLine({cell.getRelativePoint(at, 0.2f), cell.getRelativePoint(at - 0.06f, 0.8f)}, thickness);
            g.drawLine({cell.getRelativePoint(0.2f, at), cell.getRelativePoint(0.8f, at - 0.04f)}, thickness);
        }
    else
    {
        const bool up = character == "up";
        juce::Path arrow;
        arrow.addTriangle(cell.getRelativePoint(0.5f, up ? 0.25f : 0.75f),
                          cell.getRelativePoint(0.15f, up ? 0.7f : 0.3f),
                          cell.getRelativePoint(0.85f, up ? 0.7f : 0.3f));
        g.fillPath(arrow);
    }
}
} // namespace

std::span<const char* const> digitCharacters()
{
    return characters;
}

void paintDigit(juce::Graphics& g, juce::Rectangle<float> area, std::string_view character)
{
    const auto cell = area.reduced(area.getWidth() * 0.08f, area.getHeight() * 0.04f);
    if (const Glyph* glyph = glyphOf(character))
        paintSegments(g, cell, glyph->segments);
    else
        paintSymbol(g, cell, character);
}

} // namespace Resources
