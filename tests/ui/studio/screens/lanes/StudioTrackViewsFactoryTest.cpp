#include "tests/ui/studio/screens/lanes/LanesFixture.h"
#include "ui/studio/views/VNStudioViewsFactory.h"

TEST(VNStudioViewsFactory, ClipColoursPerAudioTrack)
{
    const struct
    {
        int track;
        juce::Colour top, bottom, border;
    } cases[] = {
        {0, {81, 111, 199}, {55, 85, 173}, {97, 125, 255}},
        {3, {224, 41, 41}, {198, 15, 15}, {255, 83, 83}},
        {7, {188, 12, 114}, {188, 12, 114}, {255, 88, 176}},
        // Outside the eight tracks: track 0's clips, and a clear border.
        {8, {81, 111, 199}, {55, 85, 173}, juce::Colours::transparentBlack},
        {-1, {81, 111, 199}, {55, 85, 173}, juce::Colours::transparentBlack},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.track);
        const auto [top, bottom] = VNStudioViewsFactory::getColorsForTrack(c.track);
        EXPECT_EQ(top, c.top);
        EXPECT_EQ(bottom, c.bottom);
        EXPECT_EQ(VNStudioViewsFactory::getBorderColorForTrack(c.track), c.border);
    }
}

// The lanes follow the tracks' "audioTrackIndex", not their order in the project.
TEST_F(LanesTest, LanesInTheOrderOfTheAudioTrackIndex)
{
    auto first = track(0);
    auto second = track(1);
    first.setProperty(QN::DAW::IDs::audioTrackIndex, 1, false);
    second.setProperty(QN::DAW::IDs::audioTrackIndex, 0, false);
    lanes->createTracks();
    EXPECT_EQ(audioLane(0).getItemWrapper()->getItem()->getValueTree(), second.getValueTree());
    EXPECT_EQ(audioLane(1).getItemWrapper()->getItem()->getValueTree(), first.getValueTree());
    EXPECT_EQ(audioLane(0).getClipsColors().first, juce::Colour(81, 111, 199));
}
