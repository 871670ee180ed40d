#include "tests/ui/studio/screens/lanes/LanesFixture.h"
#include "ui/studio/screens/lanes/WaveformView.h"

using namespace QN::DAW;

TEST(WaveformResample, EachColumnTakesTheLoudestPeakOfItsStretch)
{
    const std::vector<uint8_t> peaks{10, 200, 30, 40, 250, 60, 70, 80, 90, 100};
    const struct
    {
        float from, to;
        int columns;
        std::vector<uint8_t> levels;
    } cases[] = {
        {0.0f, 1.0f, 3, {200, 250, 0}},
        {0.0f, 0.5f, 5, {10, 200, 30, 40, 250}},
        // A stretch past the data's end is silent.
        {0.5f, 1.5f, 4, {80, 0, 0, 0}},
        // A single column, and no columns, resample nothing.
        {0.0f, 1.0f, 1, {0}},
        {0.0f, 1.0f, 0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WaveformView::resample(peaks, c.from, c.to, c.columns), c.levels) << c.from << ".." << c.to;
    EXPECT_EQ(WaveformView::resample({}, 0.0f, 1.0f, 4), std::vector<uint8_t>(4, 0));
}

class WaveformTest : public LanesTest
{
protected:
    // One second of a loud sine, then one second of silence, 1000 points into the timeline.
    ProjectItem clip;
    void SetUp() override
    {
        LanesTest::SetUp();
        clip = addClip(0, 100000, 2.0, 0.9f, "Take 1.wav", 1.0);
    }
    AudioClipView& view() const { return viewOf(0, clip); }
    juce::Image look() const { return view().createComponentSnapshot(view().getLocalBounds()); }
};

TEST_F(WaveformTest, DrawnFromThePeakFileBesideTheAudio)
{
    const auto peak = project().getAudioFolder().getChildFile("Take 1.peak");
    ASSERT_TRUE(peak.existsAsFile());
    EXPECT_EQ(peak.getSize(), (88200 + 127) / 128);
    // The 882-point strip is cut into pieces of 88, the last reaching past its end.
    const auto& pieces = view().pieces();
    ASSERT_EQ(pieces.size(), 11u);
    EXPECT_EQ(pieces[3]->getBounds().getX(), 264);
    EXPECT_FLOAT_EQ(pieces[3]->mapFrom(), 264.0f / 882.0f);
    // Near the middle height the loud second is white over the body, the silent one the body alone.
    const auto image = look();
    const int y = view().getHeight() / 2 - 4;
    EXPECT_GT(image.getPixelAt(200, y).getBrightness(), image.getPixelAt(700, y).getBrightness() + 0.15f);
    EXPECT_EQ(image.getPixelAt(700, y), image.getPixelAt(600, y));
}

TEST_F(WaveformTest, TrimmedClipShowsItsFileFromWhereItStarts)
{
    const int y = view().getHeight() / 2 - 4;
    const auto silent = look().getPixelAt(700, y);
    ASSERT_NE(look().getPixelAt(100, y), silent);
    // The clip now plays the file's silent second only.
    clip.setProperty(IDs::waveStartSample, 44100, false);
    clip.setProperty(IDs::playEndSample, 100000 + 44100, false);
    audioLane(0).updateClipsPositions(false);
    EXPECT_EQ(view().getWidth(), 441);
    EXPECT_EQ(view().waveformStrip().getBounds().getX(), -441);
    EXPECT_EQ(view().waveformStrip().getWidth(), 882);
    EXPECT_EQ(look().getPixelAt(100, y), silent);
}

TEST_F(WaveformTest, PinchRebuildsThePiecesOnlyWhenTheWidthChanged)
{
    const auto* first = view().pieces().front().get();
    lanes->pinchGestureStarted();
    lanes->pinchGestureFinished();
    EXPECT_EQ(view().pieces().front().get(), first);
    lanes->pinchGestureStarted();
    lanes->setSize(lanes->getWidth() / 2, lanes->getHeight());
    lanes->rebuildTracks();
    lanes->pinchGestureFinished();
    EXPECT_EQ(view().getWidth(), 441);
    ASSERT_EQ(view().pieces().size(), 11u);
    EXPECT_EQ(view().pieces()[1]->getX(), 44);
}
