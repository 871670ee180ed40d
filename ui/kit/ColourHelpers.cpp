/*
 * Builds JUCE colours from components on a 0 to 255 scale, given as integers or as separated text.
 */
#include "ui/kit/ColourHelpers.h"

#include "ui/kit/TextHelpers.h"

namespace
{
constexpr float perStep = 0.00392156862745098f; // 1 / 255
} // namespace

juce::Colour colorWithIntegerRGB(int red, int green, int blue)
{
    return juce::Colour::fromFloatRGBA(static_cast<float>(red) * perStep, static_cast<float>(green) * perStep,
                                       static_cast<float>(blue) * perStep, 1.0f);
}

juce::Colour colorValueSeparatedWith(const std::string& text, const std::string& separator)
{
    const std::vector<std::string> pieces = splitAtSeparator(text, separator);
    // Reading past the last piece gives 0, so "255,128" split at "," has red 1.0, green about 0.5
    // and blue 0, and is opaque because it has fewer than four pieces.
    const auto component = [&](size_t i)
    { return i < pieces.size() ? juce::String(pieces[i]).getFloatValue() / 255.0f : 0.0f; };
    return juce::Colour::fromFloatRGBA(component(0), component(1), component(2),
                                       pieces.size() >= 4 ? component(3) : 1.0f);
}
