#pragma once

#include <juce_graphics/juce_graphics.h>

#include <string_view>

// The device class a screen is laid out for: the tablet's 1024 x 768 reference frame (the desktop form)
// or the phone's 320 x 568, each scaled to the window by the wrapper.
enum class Idiom
{
    tablet,
    phone,
};

inline juce::Rectangle<int> referenceBounds(Idiom idiom)
{
    return idiom == Idiom::tablet ? juce::Rectangle<int>{0, 0, 1024, 768} : juce::Rectangle<int>{0, 0, 320, 568};
}

// The suffix of the images drawn for the idiom's panels.
inline std::string_view imageSuffix(Idiom idiom)
{
    return idiom == Idiom::tablet ? "_ipad" : "_iphone";
}
