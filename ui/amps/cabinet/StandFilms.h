#pragma once

#include "ui/kit/Idiom.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

// The two stands' films, shared by the image builder that draws them and the cabinet screen that reads their
// capsule points: a vertical stand for condensers ("VerticalStand", its capsule track "CondensersData") and
// a horizontal boom for the others ("HoriMicStand", "DynamicsData"). Frame f raises the microphone from its
// lowest place (frame 0) to its highest (the last frame) in even steps. A capsule point is in the points of a
// stand at full size as drawn unmirrored (the microphone picture at the left of the stand picture).
namespace StandFilms
{

inline constexpr int frameCount = 55;

enum class Kind
{
    vertical,
    horizontal,
};

struct Size
{
    double standWidth, micWidth, height;
};

const char* standImageName(Kind kind);
const char* capsuleFileName(Kind kind);
Size sizeOf(Idiom idiom);
juce::Point<double> capsuleAt(Kind kind, Idiom idiom, int frame);
// The capsule track of a kind: one point per frame, in frame order.
std::vector<juce::Point<double>> capsuleTrack(Kind kind, Idiom idiom);

} // namespace StandFilms
