/*
 * Exports the drum track of a project through a real engine and checks both the file and the
 * report that come out. The tests add clips, start the export and turn the message loop until the
 * listener has noted an end. In the first test the expected samples come from a live pass through
 * the same graph, which has to run before the export, with the graph rebuilt between the two.
 */
#include "daw/export/DrumsExportManager.h"
#include "tests/daw/export/ExportTestSupport.h"

using namespace QN::DAW;

namespace
{
struct DrumReports : DrumsExportManagerListener
{
    juce::StringArray ended;
    void drumsExportEnded(const juce::String& path) override { ended.add(path); }
};

class DrumsExportTest : public ExportTest
{
protected:
    DrumReports reports;
    std::unique_ptr<DrumsExportManager> drums;

    void SetUp() override
    {
        ExportTest::SetUp();
        drums = std::make_unique<DrumsExportManager>(engine);
        drums->setListener(&reports);
    }
    void TearDown() override
    {
        // The manager works on the engine, so it goes before the base class takes the project and
        // the nodes away.
        drums.reset();
        ExportTest::TearDown();
    }
    juce::File drumFile() const { return documents().getChildFile("Song_Drumtrack.wav"); }
};

TEST_F(DrumsExportTest, TheDrumTrackAloneReplacesTheOlderDrumFileOfTheProject)
{
    addDrumClip(1.0f, 5.0f);
    addAudioClip(1, 0, int(rate)); // the whole graph runs, but only the drums reach the file
    // A beat lasts half a second at 120 bpm, so a clip up to beat 5 ends at 2.5 s, which is sample
    // 110250.
    ASSERT_EQ(drums->getDrumsEndSample(), int64_t(2.5 * rate));
    const int drumId = engine.getNodeIdsWithChannelType(NodeKind::drumsTrack)[0];
    const auto frames = renderedFrames(drums->getDrumsEndSample(), ThreadedBouncer::graphBlockSize);
    const auto reference = renderGraph(drumId, ThreadedBouncer::graphBlockSize, frames);
    EXPECT_EQ(reference.getMagnitude(0, int(rate / 2)), 0.0f) << "silent before the clip";
    // The live pass has moved the nodes on from their first state; fresh ones let the export start
    // where the reference did.
    engine.rebuildGraph();
    ASSERT_TRUE(documents().createDirectory());
    ASSERT_TRUE(drumFile().replaceWithText("older drums"));

    ASSERT_TRUE(drums->startExport());
    ASSERT_TRUE(runMessagesUntil([&] { return !reports.ended.isEmpty(); }));
    EXPECT_FALSE(drums->isRunning());
    EXPECT_EQ(reports.ended, juce::StringArray(drumFile().getFullPathName()));
    const auto written = readWav(drumFile());
    EXPECT_EQ(written.bits, 16);
    ASSERT_EQ(written.audio.getNumSamples(), frames);
    EXPECT_EQ(differenceFrom16Bit(written.audio, reference), 0.0f);
    EXPECT_GT(written.audio.getMagnitude(0, int(rate / 2), int(rate)), 0.01f);
    EXPECT_EQ(filesIn(documents()), 1);
}

TEST_F(DrumsExportTest, WithoutADrumClipNothingStartsAndACancelReportsNoFile)
{
    addAudioClip(1, 0, 1000);
    EXPECT_FALSE(drums->startExport()) << "no drum clip";
    EXPECT_FALSE(drums->isRunning());
    EXPECT_FALSE(documents().getChildFile("Song_Drumtrack.wav").exists());

    addDrumClip(0.0f, 16.0f);
    ASSERT_TRUE(documents().createDirectory());
    ASSERT_TRUE(drumFile().replaceWithText("older drums"));
    ASSERT_TRUE(drums->startExport());
    ASSERT_TRUE(runMessagesUntil([&] { return drums->getProgress() > 0.0f; }));
    engine.getBouncer()->cancel();
    ASSERT_TRUE(runMessagesUntil([&] { return !reports.ended.isEmpty(); }));
    // This is an array with one empty path, not an empty array: the end must be told exactly once.
    EXPECT_EQ(reports.ended, juce::StringArray(juce::String())) << "the end, without a file";
    EXPECT_EQ(drumFile().loadFileAsString(), "older drums");
    EXPECT_EQ(filesIn(documents()), 1);
    EXPECT_FALSE(drums->isRunning());
}
} // namespace
