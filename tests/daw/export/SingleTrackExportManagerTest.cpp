/*
 * Renders one audio track to its own file and compares it with samples worked out by formula, not
 * with a second render. The manager takes the same zero-based track number that the clip helpers
 * use, and the number returns in the file name. Its work goes on while the message loop turns, and
 * the listener collects either a path or an abort, which is what the tests wait for or check.
 */
#include "daw/export/SingleTrackExportManager.h"
#include "tests/daw/export/ExportTestSupport.h"

using namespace QN::DAW;

namespace
{
struct TrackReports : SingleTrackExportManagerListener
{
    juce::StringArray ended;
    int aborted = 0;
    void singleTrackExportEnded(const juce::String& path) override { ended.add(path); }
    void singleTrackExportAborted() override { ++aborted; }
    bool heard() const { return !ended.isEmpty() || aborted > 0; }
};

class SingleTrackExportTest : public ExportTest
{
protected:
    TrackReports reports;
    std::unique_ptr<SingleTrackExportManager> single;

    void SetUp() override
    {
        ExportTest::SetUp();
        single = std::make_unique<SingleTrackExportManager>(engine);
        single->setListener(&reports);
    }
    void TearDown() override
    {
        single.reset();
        ExportTest::TearDown();
    }
};

TEST_F(SingleTrackExportTest, ATrackRendersAloneWithoutItsMixerFromTheProjectsStart)
{
    const int64_t start = 3000;
    const int length = 20000;
    addAudioClip(2, start, length);
    addAudioClip(1, 0, length); // another track, not in the file
    auto track = trackItem(NodeKind::audioTrack, 2);
    // Both mixer settings are moved to zero, while the expected samples below take no account of
    // them: a render that went through the mixer would have to match by chance.
    track.setProperty(IDs::volumeFader, 0.0, false);
    track.setProperty(IDs::panSlider, 0.0, false);
    // The freeze file that the track's freeze clip plays from the clips' start stays as it is.
    const auto freezeFile = project->getAudioFolder().getChildFile("Track2Freeze.wav");
    ASSERT_TRUE(freezeFile.replaceWithText("the freeze"));

    ASSERT_TRUE(single->startExport(2));
    ASSERT_TRUE(runMessagesUntil([&] { return reports.heard(); }));
    const auto file = project->getAudioFolder().getChildFile("Track2Export.wav");
    ASSERT_EQ(reports.ended, juce::StringArray(file.getFullPathName()));
    EXPECT_FALSE(single->isRunning());
    EXPECT_EQ(freezeFile.loadFileAsString(), "the freeze");
    const auto written = readWav(file);
    EXPECT_EQ(written.bits, 16);
    // The clip ends at 3000 + 20000 = 23000; the renderer's tail is added and the sum is cut to
    // whole blocks of singleNodeBlockSize, not of graphBlockSize as in a render of the whole
    // graph.
    ASSERT_EQ(written.audio.getNumSamples(), renderedFrames(start + length, ThreadedBouncer::singleNodeBlockSize));
    // The clip's own samples on both sides, at their place: no fader, no pan.
    juce::AudioBuffer<float> expected(2, written.audio.getNumSamples());
    // What the loop leaves untouched stays silent: the 3000 samples before the clip and everything
    // from 23000 on.
    expected.clear();
    for (int i = 0; i < length; ++i)
        for (int c = 0; c < 2; ++c)
            expected.setSample(c, int(start) + i, clipSample(2, i));
    // An exact zero is possible because clipSample yields whole steps of 1/32768, which a 16-bit
    // file holds without rounding.
    EXPECT_EQ(differenceFrom16Bit(written.audio, expected), 0.0f);
}

TEST_F(SingleTrackExportTest, NothingStartsForATrackWithoutClipsAndACancelIsReported)
{
    addAudioClip(1, 0, int(rate));
    // Only track 1 has a clip. Tracks 0 and 2 are empty, -1 lies below the first index and 99 far
    // above those used here.
    for (const int n : {0, 2, -1, 99})
        EXPECT_FALSE(single->startExport(n)) << n;
    EXPECT_FALSE(single->isRunning());

    ASSERT_TRUE(single->startExport(1));
    ASSERT_TRUE(runMessagesUntil([&] { return single->getProgress() > 0.0f; }));
    // No message loop turns between this call and the checks, so the abort has to be reported
    // before cancel returns.
    engine.getBouncer()->cancel();
    EXPECT_EQ(reports.aborted, 1);
    EXPECT_TRUE(reports.ended.isEmpty());
    EXPECT_FALSE(single->isRunning());
    EXPECT_FALSE(project->getAudioFolder().getChildFile("Track1Export.wav").exists());
}
} // namespace
