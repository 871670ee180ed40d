/*
 * Looks up clip colours in a fixed table and finds an audio track by walking the engine's track
 * items. An index outside the table is treated in two ways: the clip colours fall back to row 0,
 * while the border turns transparent. The track search stops at the first match.
 */
#include "ui/studio/views/VNStudioViewsFactory.h"

#include "daw/DawIdentifiers.h"
#include "ui/studio/manager/StudioTrackNodes.h"

#include <array>

namespace
{
struct TrackColours
{
    juce::uint8 top[3], bottom[3], border[3];
};

// The row number is the track index; the last row has equal top and bottom, so its pair is one
// flat colour.
constexpr std::array<TrackColours, 8> trackColours{{
    {{81, 111, 199}, {55, 85, 173}, {97, 125, 255}},
    {{127, 207, 48}, {101, 182, 22}, {181, 255, 85}},
    {{246, 190, 38}, {220, 164, 12}, {255, 200, 77}},
    {{224, 41, 41}, {198, 15, 15}, {255, 83, 83}},
    {{39, 198, 198}, {14, 173, 173}, {72, 255, 255}},
    {{34, 188, 130}, {8, 162, 104}, {85, 255, 186}},
    {{168, 60, 227}, {142, 34, 201}, {214, 109, 255}},
    {{188, 12, 114}, {188, 12, 114}, {255, 88, 176}},
}};

// Checked before each cast to size_t, which would turn -1 into a huge index.
bool known(int index) { return index >= 0 && index < int(trackColours.size()); }

juce::Colour colourOf(const juce::uint8 (&rgb)[3]) { return juce::Colour(rgb[0], rgb[1], rgb[2]); }
} // namespace

std::pair<juce::Colour, juce::Colour> VNStudioViewsFactory::getColorsForTrack(int index)
{
    const auto& row = trackColours[size_t(known(index) ? index : 0)];
    return {colourOf(row.top), colourOf(row.bottom)};
}

juce::Colour VNStudioViewsFactory::getBorderColorForTrack(int index)
{
    return known(index) ? colourOf(trackColours[size_t(index)].border) : juce::Colours::transparentBlack;
}

QN::DAW::ProjectItem VNStudioViewsFactory::audioTrackItemForTrackIndex(int index)
{
    for (const auto& track : StudioTrackNodes::audioTrackItems())
        if (int(track.getProperty(QN::DAW::IDs::audioTrackIndex)) == index) return track;
    return {};
}
