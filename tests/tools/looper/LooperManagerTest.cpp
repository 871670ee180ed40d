/*
 * Drives a real looper through its manager and records which notifications go out, and in what
 * order. Some are posted during the call itself, while engine reports and tempo changes wait in
 * the main queue until it is drained. The observers collect both kinds in one list, so a test
 * tells them apart by when it looks.
 */
#include "tools/looper/LooperManager.h"

#include "platform/base/MainQueue.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "tests/platform/NotificationTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace names = Platform::Notifications;

using namespace QN::ZRB::TK;

namespace
{
class LooperManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        looper.setSampleRate(44100.0f);
        looper.setBlockSize(256);
        // Empties what earlier tests may have left in the queue before an observer listens, or it
        // would end up in posted.
        Platform::MainQueue::main().drain();
        for (const Platform::NotificationName name : {names::Looper::active, names::Looper::cleared,
                                                      names::Looper::changed, names::Looper::tempoChanged})
            tokens.push_back(Platform::NotificationCenter::shared().addObserver(
                name,
                [this](const Platform::Notification& n)
                {
                    posted.emplace_back(n.name.text());
                    if (const auto track = n.userInfo.get(names::Looper::track)) index = *track;
                }));
    }
    void TearDown() override
    {
        // The observers hold this fixture's address, so they must be removed before it is
        // destroyed.
        for (int token : tokens)
            Platform::NotificationCenter::shared().removeObserver(token);
    }

    void run(int blocks)
    {
        std::vector<float> left(256, 0.1f), right(256, 0.1f);
        for (int b = 0; b < blocks; ++b)
            looper.process(left.data(), right.data(), 256);
    }

    Looper looper;
    // Declared after looper, so it is destroyed first and the looper it refers to outlives it.
    LooperManager manager{looper};
    std::vector<int> tokens;
    std::vector<std::string> posted;
    int64_t index = -1;
};

TEST_F(LooperManagerTest, AShortRecordingIsNotStoppedAndClearingWhileRecordingIsRefused)
{
    manager.recordStart();
    run(10); // 2560 samples
    // Drops what the start announced, so the next check sees only what recordStop posts.
    posted.clear();
    manager.recordStop();
    EXPECT_TRUE(manager.isRecording());
    EXPECT_TRUE(posted.empty());
    EXPECT_FALSE(manager.clearTrack(0));
    // A refused clear still announces active, but not cleared.
    EXPECT_EQ(posted, texts({names::Looper::active}));
}

TEST_F(LooperManagerTest, ClearingAnEmptyTrackAnnouncesItsIndex)
{
    EXPECT_TRUE(manager.clearTrack(2));
    EXPECT_EQ(posted, texts({names::Looper::cleared, names::Looper::active}));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(manager.trackDuration(2), 0);
}

TEST_F(LooperManagerTest, EngineReportsAndTempoChangesArriveThroughTheMainQueue)
{
    manager.recordStart(); // reports one change
    run(1);                // the first recorded block reports another
    manager.setTempo(120.0f);
    // The one entry was posted directly by recordStart; the two engine reports and the tempo
    // change are still queued.
    EXPECT_EQ(posted, texts({names::Looper::active}));
    Platform::MainQueue::main().drain();
    EXPECT_EQ(posted, texts({names::Looper::active, names::Looper::changed, names::Looper::changed,
                             names::Looper::tempoChanged}));
}
} // namespace
