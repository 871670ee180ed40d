/*
 * Copies a generated 12-second song to a new file through the export task, then checks the written
 * samples and the notification that announces the copy. The fixture keeps the source samples for
 * comparison and collects every matching notification. A copy is started, waited for, and then
 * completed by draining the main queue, so announcements are checked after that drain. The cases
 * cover a plain copy, a voice-cancelled one, an aborted one and ones that fail.
 */
#include "tools/songplayer/ToRecExportTask.h"

#include "dsp/blocks/audiofile/AudioWAVReader.h"
#include "platform/base/MainQueue.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "tests/dsp/effects/EffectTestSupport.h"
#include "tests/platform/FileSizeLimit.h"
#include "tests/platform/TestFolder.h"
#include "tests/tools/songplayer/SongFile.h"
#include "tools/songplayer/Module.h"

namespace names = Platform::Notifications;

using namespace QN::ZRB::TK;

namespace
{
constexpr int rate = 44100;

class ToRecExportTaskTest : public TestFolder
{
protected:
    void SetUp() override
    {
        TestFolder::SetUp();
        left = EffectTest::sine(660.0f, 0.4f, 12 * rate, float(rate));
        right = EffectTest::sine(330.0f, 0.2f, 12 * rate, float(rate));
        for (size_t i = 0; i < left.size(); ++i)
            right[i] += left[i]; // a centred voice with a side tone
        writeSong(path("song.wav"), left, right);
        // The callback captures this, so TearDown must remove the observer before the fixture goes
        // away.
        token = Platform::NotificationCenter::shared().addObserver(names::SongPlayer::copySongFromPlayer,
                                                                   [this](const Platform::Notification& n)
                                                                   { posted.push_back(n); });
    }
    void TearDown() override
    {
        Platform::NotificationCenter::shared().removeObserver(token);
        TestFolder::TearDown();
    }

    // Runs a copy to its end and delivers its completion.
    bool copy(ToRecExportTask& task, bool voiceCancel, bool abort = false)
    {
        if (!task.run(path("song.wav"), path("SongAudioFile.wav"), 3, voiceCancel, rate)) return false;
        // Comes before the drain, so the abort precedes delivery of the completion even if the
        // copying has already ended.
        if (abort) task.abort();
        task.wait();
        // Without the drain the completion would stay queued and posted would be empty even after
        // a good copy.
        Platform::MainQueue::main().drain();
        return true;
    }

    // The copied file's two channels.
    std::pair<std::vector<float>, std::vector<float>> copied()
    {
        LAF::AudioWAVReader reader;
        // An EXPECT, since gtest's ASSERT macros need a function that returns void.
        EXPECT_TRUE(reader.open(path("SongAudioFile.wav")));
        std::vector<float> l(size_t(reader.length())), r(size_t(reader.length()));
        reader.prepare(int(l.size()));
        reader.read({l.data(), r.data()}, 0, int(l.size()));
        return {l, r};
    }

    std::vector<float> left, right;
    std::vector<Platform::Notification> posted;
    int token = 0;
};

TEST_F(ToRecExportTaskTest, CopiesTheWholeSongAndAnnouncesItForItsTrack)
{
    ToRecExportTask task;
    ASSERT_TRUE(copy(task, false));
    EXPECT_TRUE(task.succeeded());
    EXPECT_EQ(task.progress(), 1.0f);
    const auto [l, r] = copied();
    ASSERT_EQ(l.size(), left.size());
    // Every 97th frame is compared, about 5,500 of the 529,200, within one and a half 16-bit
    // steps.
    for (size_t i = 0; i < l.size(); i += 97)
        ASSERT_NEAR(l[i], left[i], 1.5f / 32768.0f) << i; // 16-bit
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].userInfo.get(names::Converter::songPath), path("SongAudioFile.wav"));
    EXPECT_EQ(posted[0].userInfo.get(names::SongPlayer::trackIndex), 3);
}

TEST_F(ToRecExportTaskTest, VoiceCancellingRunsTheSongThroughThePlayersFilter)
{
    ToRecExportTask task;
    ASSERT_TRUE(copy(task, true));
    Module canceller;
    canceller.setSampleRate(float(rate));
    // Overwrites the fixture's samples with the expected result; the song file was written in
    // SetUp and keeps the unfiltered ones.
    canceller.process({left.data(), right.data()}, {left.data(), right.data()}, int(left.size()));
    const auto [l, r] = copied();
    for (size_t i = 0; i < l.size(); i += 97)
    {
        ASSERT_NEAR(l[i], left[i], 1.5f / 32768.0f) << i;
        ASSERT_NEAR(r[i], right[i], 1.5f / 32768.0f) << i;
    }
}

TEST_F(ToRecExportTaskTest, AnAbortedCopyIsWrittenButNotAnnounced)
{
    ToRecExportTask task;
    ASSERT_TRUE(copy(task, false, true));
    // An abort does not shorten the file: it still has the full length, and just the announcement
    // is left out.
    EXPECT_EQ(copied().first.size(), left.size());
    EXPECT_TRUE(posted.empty());
}

TEST_F(ToRecExportTaskTest, ACopyThatCannotStartOrFailsPartWayKeepsTheOldFileAndAnnouncesNothing)
{
    ToRecExportTask task;
    // run() itself returns false for a missing source or an output folder that does not exist.
    EXPECT_FALSE(task.run(path("missing.wav"), path("SongAudioFile.wav"), 0, false, rate));
    EXPECT_FALSE(task.run(path("song.wav"), path("no/such/folder/out.wav"), 0, false, rate));
    EXPECT_FALSE(task.succeeded());

    // A disk that fills part-way: the earlier copy stays whole.
    ASSERT_TRUE(copy(task, false));
    // Drops the announcement of the good copy, so that posted.empty() below speaks for the limited
    // one.
    posted.clear();
    // The full copy needs 529,200 frames x 2 channels x 2 bytes, about 2.1 MB, so a limit of
    // 200,000 bytes stops it roughly a tenth of the way.
    EXPECT_TRUE(withFileSizeLimit(200000, [&] {
        ToRecExportTask limited;
        limited.run(path("song.wav"), path("SongAudioFile.wav"), 1, false, rate);
        limited.wait();
        Platform::MainQueue::main().drain();
        return !limited.succeeded() && posted.empty();
    }));
    EXPECT_EQ(copied().first.size(), left.size());
}
} // namespace
