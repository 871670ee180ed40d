#include "ui/amps/cabinet/StandFilms.h"

namespace StandFilms
{
namespace
{
// The capsule's lowest and highest heights as parts of the stand's height, and its place across the
// microphone picture: a condenser hangs head down in its middle, a dynamic's grille points away from the stand.
constexpr double lowest = 0.9, highest = 0.3;
constexpr double condenserAcross = 0.5, dynamicAcross = 0.22;
} // namespace

const char* standImageName(Kind kind) { return kind == Kind::vertical ? "VerticalStand" : "HoriMicStand"; }
const char* capsuleFileName(Kind kind) { return kind == Kind::vertical ? "CondensersData" : "DynamicsData"; }

Size sizeOf(Idiom idiom)
{
    return idiom == Idiom::tablet ? Size{391.0, 103.0, 380.0} : Size{227.0, 60.0, 220.0};
}

juce::Point<double> capsuleAt(Kind kind, Idiom idiom, int frame)
{
    const Size size = sizeOf(idiom);
    const double along = double(frame) / double(frameCount - 1);
    return {size.micWidth * (kind == Kind::vertical ? condenserAcross : dynamicAcross),
            size.height * (lowest + (highest - lowest) * along)};
}

std::vector<juce::Point<double>> capsuleTrack(Kind kind, Idiom idiom)
{
    std::vector<juce::Point<double>> track;
    for (int f = 0; f < frameCount; ++f) track.push_back(capsuleAt(kind, idiom, f));
    return track;
}

} // namespace StandFilms
