#pragma once

#include <juce_graphics/juce_graphics.h>

// The geometry of a ring sector around the centre of a view's bounds. Angles are in degrees, 0 pointing
// right and growing clockwise on screen (y grows downwards); sines and cosines are taken in single precision.
namespace ArcGeometry
{
struct Sector
{
    float startDegrees = 0.0f;
    float sizeDegrees = 0.0f;
    float innerRadius = 0.0f;
    float outerRadius = 0.0f;
};

struct Polar
{
    float degrees = 0.0f;
    float radius = 0.0f;
};

// The point at an angle and radius from `centre`.
juce::Point<float> polarPoint(juce::Point<float> centre, float degrees, float radius);
// A point of a view of `size` read as an angle in [0, 360) and a radius from the bounds' centre.
Polar readFromPolar(juce::Point<float> point, juce::Point<float> size);
// Inside the sector: start <= angle < start + size and inner <= radius < outer; no wrap around 0 degrees.
bool contains(const Sector& sector, Polar polar);
// The closed outline: the outer arc from the end angle back to the start, the inner arc from the start to
// the end.
juce::Path outline(const Sector& sector, juce::Point<float> centre);
// Where the label's centre sits: at the sector's middle angle, 2 points inside the middle radius.
juce::Point<float> labelCentre(const Sector& sector, juce::Point<float> centre);
// The label's rotation in degrees: its baseline faces the centre (middle angle + 90) or the outside (+ 270).
float labelRotationDegrees(const Sector& sector, bool labelToInside);
} // namespace ArcGeometry
