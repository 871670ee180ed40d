/*
 * Drives the studio's export front end, which runs the drum, mix, track and freeze jobs and tells
 * their ends as notifications. The fixture observes four notification names and stores each post
 * with its path and thread, while two recording delegates log the calls made to the rig and to the
 * studio. Reports need both the JUCE message loop and the platform's main queue to be served, so
 * the waits here turn both. Posts add up over a test, and later steps therefore count on from the
 * earlier ones.
 */
#include "daw/export/VNStudioExportManager.h"
#include "platform/base/MainQueue.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "tests/daw/export/ExportTestSupport.h"

#include <thread>

namespace names = Platform::Notifications;

using namespace QN::DAW;

namespace
{
// What the rig's export interface is told.
struct RigCalls : DspBridgeDawExportDelegate
{
    std::vector<std::string> calls;
    void muteOutput() override { calls.push_back("mute"); }
    void unmuteOutput() override { calls.push_back("unmute"); }
    void resetRig() override { calls.push_back("reset"); }
    // The frame count is logged as plain digits, so it stands in the same ordered list as the
    // named calls.
    void setMaxBlockSize(int frames) override { calls.push_back(std::to_string(frames)); }
};

struct StudioCalls : StudioFreezeDelegate
{
    std::vector<std::string> calls;
    void loadPresetForTrack(int track) override { calls.push_back("preset " + std::to_string(track)); }
    void sendPostFreezeNotifications() override { calls.push_back("post freeze"); }
};

class StudioExportManagerTest : public ExportTest
{
protected:
    struct Posted
    {
        // The path is "-" when the notification carried none, which tells a missing path from an
        // empty one.
        std::string name, filePath;
        bool onMainThread;
    };
    std::vector<Posted> posted;
    std::vector<int> tokens;
    std::thread::id mainThread = std::this_thread::get_id();
    StudioCalls studio;
    std::unique_ptr<VNStudioExportManager> exports;

    void SetUp() override
    {
        ExportTest::SetUp();
        exports = std::make_unique<VNStudioExportManager>(engine);
        exports->setStudio(&studio);
        // The observers capture the fixture, so every token is kept and given back in TearDown.
        for (const Platform::NotificationName name :
             {names::Export::freezeEnd, names::Export::singleTrackExportEnded,
              names::Export::fullMixExportEnded, names::Export::drumsExportEnded})
            tokens.push_back(Platform::NotificationCenter::shared().addObserver(
                name,
                [this](const Platform::Notification& note)
                {
                    posted.push_back({std::string(note.name.text()),
                                      note.userInfo.get(names::Export::filePath, "-"),
                                      std::this_thread::get_id() == mainThread});
                }));
    }
    void TearDown() override
    {
        // Observers go first, so that nothing posted during the teardown reaches the fixture. The
        // drain comes after the manager is gone and runs what is still queued, which would
        // otherwise wait for the next test.
        for (const int token : tokens)
            Platform::NotificationCenter::shared().removeObserver(token);
        exports.reset();
        Platform::MainQueue::main().drain();
        ExportTest::TearDown();
    }

    // Runs the message loop and the main queue, as the main thread does, until the condition holds.
    template <typename Done> bool runMainUntil(Done done)
    {
        return runMessagesUntil(
            [&]
            {
                // Draining inside the condition means that each check already sees the posts that
                // were waiting in the queue.
                Platform::MainQueue::main().drain();
                return done();
            });
    }
    bool allOnMainThread() const
    {
        // This also holds for an empty list, so the tests check the number of posts before they
        // rely on it.
        return std::all_of(posted.begin(), posted.end(), [](const Posted& p) { return p.onMainThread; });
    }
};

TEST_F(StudioExportManagerTest, ADrumExportPostsTheFreezeEndBeforeItsFileOnTheMainThread)
{
    EXPECT_FALSE(exports->startDrumsExport()) << "no drum clip";
    EXPECT_FALSE(exports->startMultiTrackFreeze()) << "no track to freeze";
    EXPECT_FALSE(exports->startSingleTrackExport(1)) << "no clip";
    addDrumClip(0.0f, 2.0f);
    EXPECT_EQ(exports->getProgress(), 0.0f);
    ASSERT_TRUE(exports->startDrumsExport());
    ASSERT_TRUE(runMainUntil([&] { return exports->getProgress() > 0.0f; }));
    // One drum export makes two posts: the general freeze end without a path, then the drum file
    // with its path.
    ASSERT_TRUE(runMainUntil([&] { return posted.size() == 2; }));
    EXPECT_EQ(posted[0].name, "freezeEndNotification");
    EXPECT_EQ(posted[0].filePath, "-");
    EXPECT_EQ(posted[1].name, "drumsExportEndedNotification");
    EXPECT_EQ(posted[1].filePath,
              documents().getChildFile("Song_Drumtrack.wav").getFullPathName().toStdString());
    EXPECT_TRUE(allOnMainThread());
    // Progress falls back to 0 after the end, so 0 means idle as well as just started.
    EXPECT_EQ(exports->getProgress(), 0.0f);
}

TEST_F(StudioExportManagerTest, AMixNamedSongPostsItsFileAndEitherAbortCancelsTheRunningRender)
{
    RigCalls rig;
    exports->setEngineSource(&rig);
    addAudioClip(1, 0, int(rate));
    ASSERT_TRUE(exports->startFullMixExport("Song"));
    EXPECT_FALSE(exports->startSingleTrackExport(1)) << "one render at a time";
    ASSERT_TRUE(runMainUntil([&] { return !posted.empty(); }));
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].name, "fullMixExportEndedNotification");
    EXPECT_EQ(posted[0].filePath, documents().getChildFile("Song.wav").getFullPathName().toStdString());
    EXPECT_TRUE(allOnMainThread());
    // The order matters: the rig is muted before the reset and the change to 1024 frames, and
    // sounds again only once the live size of 512 is back.
    EXPECT_EQ(rig.calls, (std::vector<std::string>{"mute", "reset", "1024", std::to_string(liveBlock), "unmute"}));

    // Both abort calls are tried on a full mix, so the one named after single tracks must stop it
    // too. The second round also shows that a cancelled render leaves the manager free to start
    // again.
    for (const bool single : {true, false})
    {
        ASSERT_TRUE(exports->startFullMixExport("Again"));
        ASSERT_TRUE(runMainUntil([&] { return exports->getProgress() > 0.0f; }));
        if (single)
            exports->abortSingleTrackExport();
        else
            exports->abortFullMixExport();
        EXPECT_EQ(exports->getProgress(), 0.0f) << single;
        // The main queue is drained only when no message was left, and the loop goes on while
        // either had work, since a queued job may post a message and the other way round.
        while (juce::dispatchNextMessageOnSystemQueue(true) || Platform::MainQueue::main().drain() > 0)
        {
        }
        // The one post is that of the finished mix above.
        EXPECT_EQ(posted.size(), 1u) << "a cancelled mix posts nothing";
        EXPECT_FALSE(documents().getChildFile("Again.wav").exists());
    }
}

TEST_F(StudioExportManagerTest, TrackExportsAndFreezesReportThroughTheStudio)
{
    addAudioClip(1, 0, 1000);
    ASSERT_TRUE(exports->startSingleTrackExport(1));
    ASSERT_TRUE(runMainUntil([&] { return posted.size() == 1; }));
    EXPECT_EQ(posted[0].name, "singleTrackExportEndedNotification");
    EXPECT_EQ(posted[0].filePath,
              project->getAudioFolder().getChildFile("Track1Export.wav").getFullPathName().toStdString());

    ASSERT_TRUE(exports->startSingleTrackFreeze(1));
    // Waits for the post and the studio call together, so the test does not depend on which of
    // them comes first.
    ASSERT_TRUE(runMainUntil([&] { return posted.size() == 2 && !studio.calls.empty(); }));
    EXPECT_EQ(posted[1].name, "freezeEndNotification");
    EXPECT_EQ(studio.calls, std::vector<std::string>{"post freeze"});

    // Track 1 frozen but edited since; track 0 plays through the live rig and gets its preset back.
    auto track = trackItem(NodeKind::audioTrack, 1);
    track.setProperty(IDs::fxButton, 2, false);
    track.setProperty(IDs::edited, true, false);
    // Drops the "post freeze" of the single freeze, so the list below holds the calls of the
    // multi-track freeze alone.
    studio.calls.clear();
    ASSERT_TRUE(exports->startMultiTrackFreeze());
    ASSERT_TRUE(runMainUntil([&] { return posted.size() == 3; }));
    EXPECT_EQ(posted[2].name, "freezeEndNotification");
    // Track 1's preset is loaded first and track 0's last, so the live track's preset is the one
    // left in place. One freeze end is posted for the whole run.
    EXPECT_EQ(studio.calls, (std::vector<std::string>{"preset 1", "preset 0"}));
    EXPECT_TRUE(allOnMainThread());
}
} // namespace
