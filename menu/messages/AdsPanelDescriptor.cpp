/*
 * Turns the router's answer into a panel descriptor, or none. Checks on the object, its error and
 * its address come first; type and height have defaults and cannot make it fail.
 */
#include "menu/messages/AdsPanelDescriptor.h"

#include <juce_core/juce_core.h>

std::optional<AdsPanelDescriptor> parsePanelDescriptor(const std::vector<uint8_t>& bytes)
{
    juce::var json;
    const juce::String text =
        juce::String::fromUTF8(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
    if (juce::JSON::parse(text, json).failed() || json.getDynamicObject() == nullptr) return std::nullopt;
    // An error wins even when the object also has a URL.
    if (json.hasProperty("ERROR")) return std::nullopt;
    const juce::var url = json["URL"];
    if (!url.isString() || url.toString().isEmpty()) return std::nullopt;

    AdsPanelDescriptor descriptor;
    descriptor.url = url.toString().toStdString();
    const juce::String type = json["TYPE"].isString() ? json["TYPE"].toString() : juce::String();
    const std::pair<const char*, AdsPanelDescriptor::Type> types[] = {
        {"STANDARD", AdsPanelDescriptor::standard},
        {"SMARTBANNER", AdsPanelDescriptor::smartBanner},
        {"INYOURFACE", AdsPanelDescriptor::inYourFace},
        {"HIDDEN", AdsPanelDescriptor::hidden},
    };
    // Names are compared with their case. A missing, unknown or non-text type matches none and
    // leaves the default, other.
    for (const auto& [name, value] : types)
        if (type == name) descriptor.type = value;
    if (descriptor.type == AdsPanelDescriptor::smartBanner && json.hasProperty("HEIGHT"))
    {
        const juce::var height = json["HEIGHT"];
        // The height may come as a number or as text: 90 and "90" both give 90.0, and fractions
        // are cut off.
        const int points = height.isString() ? height.toString().getIntValue() : int(height);
        descriptor.bannerHeight = double(points);
    }
    return descriptor;
}
