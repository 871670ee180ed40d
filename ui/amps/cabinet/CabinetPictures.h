#pragma once

#include "ui/kit/Idiom.h"

#include <juce_graphics/juce_graphics.h>

#include <string>
#include <string_view>
#include <vector>

// How each cabinet picture is drawn and where its speaker cones lie, shared by the image builder that draws
// the pictures and the cabinet screen that places the microphones on the cones. A picture's base name starts
// with its speakers ("4x12...": four 12-inch speakers; "0x0...": none); the speakers fill a grid and the
// microphones work on the bottom row's outer two, a lone column giving a single cone. Sizes in the picture's
// points.
namespace CabinetPictures
{

struct Speaker
{
    juce::Point<float> centre;
    float diameter;
};

struct Layout
{
    std::vector<Speaker> speakers;
    // The speakers the two microphones face; equal on a cabinet with a single cone.
    int cone1 = 0, cone2 = 0;
    bool horn = false;
};

// One entry of the cone geometry, as the screen reads it: numbers twice the picture's points.
struct ConeEntry
{
    std::string model;
    float diam, cone1x, cone1y, cone2x, cone2y;
};

juce::Rectangle<float> pictureBounds(Idiom idiom);
Layout layoutOf(std::string_view name, Idiom idiom);
// The geometry of every cabinet picture that has speakers, once per name.
std::vector<ConeEntry> coneEntries(Idiom idiom);

} // namespace CabinetPictures
