/*
 * Checks the mixdown of the whole project: where it ends, what it writes, when it refuses to start
 * and what a cancel leaves behind. The length comes from the clips, the render runs while the
 * message loop turns, and the listener hears of either a finished path or an abort. The expected
 * sound is a live pass tapped at the audio output node, made in the export's own block size and
 * before the graph is rebuilt for the export. Checks on the folder count its files, so that a
 * leftover would show.
 */
#include "daw/export/VNFullMixExportManager.h"
#include "tests/daw/export/ExportTestSupport.h"

using namespace QN::DAW;

namespace
{
// Records what the mixdown reports, and on which thread.
struct MixReports : QN::Products::VN4IP::Studio::Audio::FullMixExportManagerListener
{
    juce::StringArray ended;
    int aborted = 0;
    // Once set it stays set, so one report from a wrong thread is enough. Only ends are checked,
    // not aborts.
    bool elsewhere = false;

    void fullMixExportEnded(const juce::String& path) override
    {
        ended.add(path);
        elsewhere = elsewhere || !juce::MessageManager::getInstance()->isThisTheMessageThread();
    }
    void fullMixExportAborted() override { ++aborted; }
    bool heard() const { return !ended.isEmpty() || aborted > 0; }
};

class FullMixExportTest : public ExportTest
{
protected:
    MixReports reports;
    std::unique_ptr<VNFullMixExportManager> mix;

    void SetUp() override
    {
        ExportTest::SetUp();
        mix = std::make_unique<VNFullMixExportManager>(engine);
        mix->setListener(&reports);
    }
    void TearDown() override
    {
        mix.reset();
        ExportTest::TearDown();
    }
};

TEST_F(FullMixExportTest, TheProjectEndIsTheLastClipsEndOfAnyTrack)
{
    // The rows cover drums ending last, audio ending last, drums alone and no clip at all. For
    // example, 16 beats at 120 bpm are 8 s and outlast audio that ends at 6 s, while 4 beats are
    // only 2 s and do not.
    const struct
    {
        float drumEndBeat; // no drum clip when 0
        int64_t audioEnd;  // no audio clip when 0
        int64_t end;
    } cases[] = {{16.0f, int64_t(6 * rate), int64_t(8 * rate)},
                 {4.0f, int64_t(6 * rate), int64_t(6 * rate)},
                 {16.0f, 0, int64_t(8 * rate)},
                 {0.0f, 0, 0}};
    for (const auto& c : cases)
    {
        if (c.drumEndBeat > 0.0f) addDrumClip(0.0f, c.drumEndBeat);
        // The clip is placed by its end: for 6 s it starts at 264600 - 1000 = 263600, so a result
        // taken from the start or the length would be wrong.
        if (c.audioEnd > 0) addAudioClip(2, c.audioEnd - 1000, 1000);
        EXPECT_EQ(mix->getProjectEndSample(), c.end) << c.drumEndBeat << " " << c.audioEnd;
        EXPECT_EQ(mix->getDrumsEndSample(), int64_t(c.drumEndBeat * rate / 2)) << c.drumEndBeat;
        // The cases share one project, and a clip left over from a longer case would set the end
        // of the next.
        removeAllClips();
    }
}

TEST_F(FullMixExportTest, TheMixIsTheGraphsOfflineRenderAsA16BitStereoFileOfTheProjectsLength)
{
    addAudioClip(1, 1000, int(rate / 2));
    addAudioClip(2, int64_t(rate / 4), int(rate));
    addDrumClip(0.0f, 4.0f); // two seconds, alone after the audio clips
    const auto end = mix->getProjectEndSample();
    // The second audio clip runs from 0.25 s to 1.25 s, and the four beats of drums to 2 s, so the
    // drums set the end at 88200 samples.
    ASSERT_EQ(end, int64_t(2 * rate));
    const int out = engine.getNodeIdsWithChannelType(NodeKind::audioOutput)[0];
    const auto frames = renderedFrames(end, ThreadedBouncer::graphBlockSize);
    const auto reference = renderGraph(out, ThreadedBouncer::graphBlockSize, frames);
    // From 1.3 s on both audio clips are over, so sound here can only come from the drums or a
    // tail. Without this check two silent renders would also agree.
    EXPECT_GT(reference.getMagnitude(0, int(1.3 * rate), int(0.7 * rate)), 0.01f) << "the drums sound";
    engine.rebuildGraph(); // the export starts from fresh nodes too
    const auto file = documents().getChildFile("Mix.wav");
    ASSERT_TRUE(documents().createDirectory());
    ASSERT_TRUE(file.replaceWithText("an older mix"));

    ASSERT_TRUE(mix->startExport("Mix"));
    EXPECT_TRUE(mix->isRunning());
    ASSERT_TRUE(runMessagesUntil([&] { return reports.heard(); }));
    EXPECT_FALSE(mix->isRunning());
    ASSERT_EQ(reports.ended, juce::StringArray(file.getFullPathName()));
    EXPECT_FALSE(reports.elsewhere) << "the end is told on the message thread";
    const auto written = readWav(file);
    EXPECT_EQ(written.audio.getNumChannels(), 2);
    EXPECT_EQ(written.bits, 16);
    EXPECT_EQ(written.rate, rate);
    ASSERT_EQ(written.audio.getNumSamples(), frames);
    EXPECT_EQ(differenceFrom16Bit(written.audio, reference), 0.0f);
    EXPECT_EQ(filesIn(documents()), 1) << "no temporary file is left";
    // The transport's freezing state must not outlast the render.
    EXPECT_FALSE(engine.getTransport()->isFreezing());
}

TEST_F(FullMixExportTest, NothingStartsWithoutAClipAnOutputOrAPlainName)
{
    const auto nothingHappened = [&](const juce::String& why)
    {
        EXPECT_FALSE(mix->isRunning()) << why;
        // Empties the message queue first, so that a report posted late is counted by the check
        // below.
        while (juce::dispatchNextMessageOnSystemQueue(true)) {}
        EXPECT_FALSE(reports.heard()) << why;
        EXPECT_EQ(filesIn(documents()), 0) << why;
    };
    EXPECT_FALSE(mix->startExport("Mix"));
    nothingHappened("no clip");
    addAudioClip(1, 0, 1000);
    // Names with a path in them are refused: they point to the parent folder, to a subfolder or to
    // an absolute place, not to a file directly in the documents folder.
    for (const char* name : {"", "../Mix", "Songs/Mix", "/tmp/Mix"})
    {
        EXPECT_FALSE(mix->startExport(name)) << name;
        nothingHappened(name);
    }
    auto core = project->getMainGroup().findItemByName(IDs::coreName).getValueTree();
    // A ValueTree is a handle to shared data, so removing the child here changes the project
    // itself. The audio clip is still there, which leaves the missing output as the reason for the
    // refusal.
    core.removeChild(trackItem(NodeKind::audioOutput).getValueTree(), nullptr);
    engine.rebuildGraph();
    EXPECT_FALSE(mix->startExport("Mix"));
    nothingHappened("no audio output");
}

TEST_F(FullMixExportTest, ACancelledMixKeepsTheOlderFileAndLeavesNoHalfFile)
{
    addAudioClip(1, 0, int(rate));
    const auto file = documents().getChildFile("Mix.wav");
    ASSERT_TRUE(documents().createDirectory());
    ASSERT_TRUE(file.replaceWithText("an older mix"));
    ASSERT_TRUE(mix->startExport("Mix"));
    EXPECT_FALSE(mix->startExport("Other")) << "one render at a time";
    // Waiting for some progress makes the abort hit a render that is under way, not one that has
    // yet to begin.
    ASSERT_TRUE(runMessagesUntil([&] { return mix->getProgress() > 0.0f; }));
    mix->abortRender();
    ASSERT_TRUE(runMessagesUntil([&] { return reports.heard(); }));
    EXPECT_EQ(reports.aborted, 1);
    EXPECT_TRUE(reports.ended.isEmpty());
    EXPECT_FALSE(mix->isRunning());
    EXPECT_EQ(file.loadFileAsString(), "an older mix");
    EXPECT_EQ(filesIn(documents()), 1);
    EXPECT_FALSE(engine.getTransport()->isFreezing());
}
} // namespace
