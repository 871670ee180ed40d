/*
 * Checks what the studio's factories hand out for each track: clip colours by track number, lanes
 * sorted by an index property, and headers and channel strips for the drum track and eight audio
 * tracks. The numbering differs between them, and the cases pin that down. Headers and studio
 * strips put the drum track at 0 and audio track n at n + 1, while mixer strips take the audio
 * track's own number.
 */
#include "tests/ui/studio/screens/lanes/LanesFixture.h"
#include "ui/studio/screens/lanes/StudioTrackViewsFactory.h"
#include "ui/studio/screens/drums/DrumsHeaderViewController.h"
#include "ui/studio/screens/lanes/StudioHeaderView.h"
#include "ui/studio/screens/strips/AudioHeaderViewController.h"
#include "ui/studio/screens/strips/DrumsChannelStrip.h"
#include "ui/studio/screens/strips/VNAudioChannelStripViewController.h"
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
    // The swapped properties take effect when the lanes are built again.
    lanes->createTracks();
    EXPECT_EQ(audioLane(0).getItemWrapper()->getItem()->getValueTree(), second.getValueTree());
    EXPECT_EQ(audioLane(1).getItemWrapper()->getItem()->getValueTree(), first.getValueTree());
    // Colours go with the lane's place, not with the track: the second track now wears track 0's
    // colours.
    EXPECT_EQ(audioLane(0).getClipsColors().first, juce::Colour(81, 111, 199));
}

TEST_F(LanesTest, HeadersAndStripsPerTrack)
{
    const auto headers = headersViewsForCurrentProject();
    ASSERT_EQ(headers.size(), 9u);
    const int width = 140, height = 70;
    EXPECT_EQ(headers[0]->getItemWrapper().getItem()->getValueTree(), StudioTrackNodes::item(0, QN::DAW::NodeKind::drumsTrack).getValueTree());
    EXPECT_NE(dynamic_cast<DrumsHeaderViewController*>(headers[0].get()), nullptr);
    for (int i = 0; i < 8; ++i)
    {
        // Audio track 0 is headers[1], one height of 70 below the drum header; track 7 is at 560.
        EXPECT_EQ(headers[size_t(i) + 1]->getBounds(), juce::Rectangle<int>(0, height * (i + 1), width, height));
        EXPECT_EQ(headers[size_t(i) + 1]->getTrackIndex(), i);
    }
    for (int i = 0; i < 8; ++i)
        EXPECT_NE(dynamic_cast<AudioHeaderViewController*>(headers[size_t(i) + 1].get()), nullptr) << i;
    // Strip 0 is the drum track's; strip n is bound to audio track n - 1.
    const auto drums = studioChannelStripForTrack(0);
    // The type is asserted here because the static_cast below relies on it.
    ASSERT_NE(dynamic_cast<DrumsChannelStrip*>(drums.get()), nullptr);
    EXPECT_TRUE(static_cast<DrumsChannelStrip&>(*drums).isBound());
    for (const int strip : {1, 8})
    {
        const auto made = studioChannelStripForTrack(strip);
        auto* audio = dynamic_cast<VNAudioChannelStripViewController*>(made.get());
        ASSERT_NE(audio, nullptr) << strip;
        EXPECT_EQ(audio->getTrackIndex(), strip - 1);
        EXPECT_TRUE(audio->isBound()) << strip;
    }
    // Strip 9 would need audio track 8, and there are only tracks 0 to 7.
    EXPECT_EQ(studioChannelStripForTrack(9), nullptr);
    // Mixer strips count from the first audio track, so 3 means track 3, where studio strip 3 is
    // track 2.
    EXPECT_EQ(mixerChannelStripForTrack(3)->getTrackIndex(), 3);
}
