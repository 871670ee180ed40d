/*
 * Drives the studio manager through play, record, stop, rewind, loop and tempo calls and checks
 * the outcome in the engine's transport, the project's stored properties, the host's lights and
 * the posted notifications. No audio thread runs here: time passes when a test calls advance or
 * countsIn. Most tests run a table of cases against one manager, so each row first stops it and
 * sets again what the row before may have changed. At 120 bpm, positions in samples are beats
 * times 22,050.
 */
#include "app/core/AppManager.h"
#include "platform/base/Notifications.h"
#include "tests/ui/studio/manager/StudioTransportFixture.h"
#include "tools/MetronomeManager.h"
#include "tools/looper/LooperManager.h"

#include <string>
#include <vector>

namespace names = Platform::Notifications;

namespace IDs = QN::DAW::IDs;

namespace
{
// With the application's metronome and looper.
class StudioTransportToolsTest : public StudioTransportTest
{
protected:
    QN::ZRB::TK::MetronomeManager metronome;
    // Too large for the stack.
    const std::unique_ptr<QN::ZRB::TK::Looper> looper = std::make_unique<QN::ZRB::TK::Looper>();
    // Holds a reference to the looper, so it must be declared after it: members are built in this
    // order and destroyed in reverse.
    QN::ZRB::TK::LooperManager looperManager{*looper};

    StudioConnections connections() override
    {
        // Starts from the base's parts, which keeps the lights, the pre-roll setting and the fake
        // export layer in place, and adds the two tools.
        auto parts = StudioTransportTest::connections();
        parts.metronome = &metronome;
        parts.looper = &looperManager;
        return parts;
    }
};

TEST_F(StudioTransportTest, RecordingFromStopCountsInEightBeatsWhenThePreRollIsOn)
{
    enum class Press
    {
        record,
        play,
        stop
    };
    const struct
    {
        bool preRoll;
        std::vector<Press> presses;
        bool recording, playing;
        // Samples the transport holds still before it moves: 8 beats * 22,050 = 176,400, or 0 for
        // no count-in.
        int countIn;
    } cases[] = {
        {true, {Press::record}, true, false, 176400},
        {false, {Press::record}, true, false, 0},
        {true, {Press::play, Press::record}, true, true, 0},     // already playing
        {true, {Press::record, Press::record}, false, false, 0}, // armed and disarmed
        {true, {Press::record, Press::stop}, false, false, 0},   // stop clears the arming and the count-in
    };
    for (const auto& c : cases)
    {
        // The row before ended with the transport playing. The position must be 0 as well, because
        // countsIn takes a held transport to stand at sample 0.
        manager->stop();
        manager->setPosition(0);
        preRollSetting.preRoll = c.preRoll;
        for (const auto press : c.presses)
            press == Press::record ? manager->record()
            : press == Press::play ? manager->play()
                                   : manager->stop();
        EXPECT_EQ(manager->isRecording(), c.recording)
            << c.presses.size() << " presses, pre-roll " << c.preRoll;
        EXPECT_EQ(manager->isPlaying(), c.playing);
        // A count-in can only be measured while playing. The row that pressed play already runs
        // and is not started twice.
        if (!manager->isPlaying()) manager->play();
        // For 176,400 this advances 176,399 samples, expects the transport still held, then one
        // more sample that ends the count-in. For 0 it only checks that no pre-roll is running.
        EXPECT_TRUE(countsIn(c.countIn)) << c.presses.size() << " presses, pre-roll " << c.preRoll;
    }
}

TEST_F(StudioTransportTest, TheHostsLightsAndTheScreensFollowPlayRecordAndStop)
{
    NotificationLog log({names::Studio::transportStateDidChange, names::Studio::rewindTriggered});
    // Set beforehand so that the check after play shows that playing cleared it.
    manager->disableAutoScroll(true);
    manager->play();
    EXPECT_FALSE(manager->state().autoScrollDisabled);
    manager->record();
    manager->stop();
    manager->rewind();
    // Each pair is record then play: play gives 01, record while playing 11, stop 00. The rewind
    // adds no pair, only its own notification.
    EXPECT_EQ(lights.shown, (std::vector<std::string>{"01", "11", "00"}));
    EXPECT_EQ(log.names(),
              texts({names::Studio::transportStateDidChange, names::Studio::transportStateDidChange,
                     names::Studio::transportStateDidChange, names::Studio::rewindTriggered}));
}

TEST_F(StudioTransportTest, RewindReturnsToWherePlayingStartedAndAgainAtOnceToTheStart)
{
    manager->setPosition(100000);
    manager->play();
    // Moving the play head while playing must not move the place to return to, which stays at
    // 100,000.
    manager->setPosition(130000);
    manager->rewind();
    EXPECT_EQ(manager->getPosition(), 100000);
    manager->rewind();
    EXPECT_EQ(manager->getPosition(), 0);

    manager->stop();
    // The loop runs from 4 * 22,050 = 88,200 to 16 * 22,050 = 352,800, so 300,000 lies inside it.
    manager->setLoopStart(4.0f);
    manager->setLoopEnd(16.0f);
    manager->setLoopEnabled(true);
    manager->setPosition(300000);
    manager->rewind();
    EXPECT_EQ(manager->getPosition(), 88200) << "looping: to the loop start";
}

TEST_F(StudioTransportTest, ALoopEndMovedOrALoopSwitchedOnBehindThePlayHeadSendsItToTheLoopStart)
{
    const struct
    {
        bool loopingFirst;
        float newEnd; // 0: switch looping on instead
        // Position after one block of 4 samples. An end at beat 16 (352,800) is behind the play
        // head at 705,600, so it lands exactly on 88,200; an end at beat 48 (1,058,400) is ahead,
        // so it reaches 705,604.
        int64_t after;
    } cases[] = {
        {true, 16.0f, 88200},  // the end moved before the play head
        {true, 48.0f, 705604}, // after it: playing goes on
        {false, 0.0f, 88200},  // looping switched on past the loop start
    };
    for (const auto& c : cases)
    {
        manager->stop();
        manager->setLoopEnabled(c.loopingFirst);
        manager->setLoopStart(4.0f);
        manager->setLoopEnd(64.0f);
        manager->play();
        manager->setPosition(705600); // beat 32
        if (c.newEnd > 0.0f)
            manager->setLoopEnd(c.newEnd);
        else
            manager->setLoopEnabled(true);
        // The position is read after a block has passed; the 4 samples also tell playing on from
        // standing still.
        advance(4);
        EXPECT_EQ(transport->getSamplePosition(), c.after) << c.newEnd;
    }
}

TEST_F(StudioTransportToolsTest, LoopAndTempoAreKeptInTheProjectAndComeBackWithIt)
{
    NotificationLog log({names::Studio::loopChanged});
    // The tempo comes before the loop points because the expected samples use its beat: 44,100 *
    // 60 / 90 = 29,400.
    manager->setBpm(90.0f);
    manager->setLoopStart(4.0f);
    manager->setLoopEnd(16.0f);
    manager->setLoopEnabled(true);
    EXPECT_DOUBLE_EQ(double(playlist(IDs::playlistBpm)), 90.0);
    EXPECT_DOUBLE_EQ(double(playlist(IDs::loopStart)), 117600.0); // 4 beats of 29,400 samples
    EXPECT_DOUBLE_EQ(double(playlist(IDs::loopEnd)), 470400.0);
    EXPECT_TRUE(bool(playlist("loopActive")));
    // The tempo change and the three loop calls together post three times.
    EXPECT_EQ(log.entries.size(), 3u);
    manager->saveProject();
    manager->closeProject();

    // Another project's settings in the transport, then the song again.
    transport->setBpm(120.0f);
    // These values differ from the saved ones, so the checks after loading cannot pass on
    // leftovers: the left locator now stands at 22,050, not 117,600.
    transport->setLooping(false);
    transport->setLeftLocatorBeats(1.0);
    ASSERT_TRUE(manager->loadProject(manager->indexOfProjectNamed("Song")));
    EXPECT_FLOAT_EQ(manager->getLoopStart(), 4.0f);
    EXPECT_FLOAT_EQ(manager->getLoopEnd(), 16.0f);
    EXPECT_EQ(transport->getLeftLocator(), 117600);
    EXPECT_TRUE(manager->isLooping());
    // Loading also puts the play head and the place to rewind to on the loop start.
    EXPECT_EQ(manager->getPosition(), 117600);
    EXPECT_EQ(manager->state().positionAtPlay, 117600);
    EXPECT_FLOAT_EQ(metronome.getTempo(), 90.0f);
    EXPECT_FLOAT_EQ(manager->state().projectDuration, 360.0f);

    transport->setBpm(100.0f); // a tempo set elsewhere in the application
    // The transport was changed without the manager, which learns of it from this post and stores
    // the new tempo in the project.
    Platform::NotificationCenter::shared().post(names::Core::bpmChanged);
    EXPECT_DOUBLE_EQ(double(playlist(IDs::playlistBpm)), 100.0);
}

TEST_F(StudioTransportTest, WhileTracksWaitToBeFrozenPlayAndRecordFreezeThemInstead)
{
    set(1, IDs::edited, true); // a frozen track
    manager->play();
    manager->record();
    EXPECT_FALSE(manager->isPlaying());
    EXPECT_FALSE(manager->isRecording());
    // The fake export layer counts each accepted start: one for play, one for record.
    EXPECT_EQ(exports->multiFreezes, 2);
    // Each refused press still refreshes the lights, with both off.
    EXPECT_EQ(lights.shown, (std::vector<std::string>{"00", "00"}));
    set(1, IDs::edited, false);
    manager->play();
    EXPECT_TRUE(manager->isPlaying());
}

TEST_F(StudioTransportToolsTest, RemoteTriggersWaitForAFreezeTheLooperAndTheLoop)
{
    const struct
    {
        char trigger; // 'p'lay, 'r'ecord or re'w'ind
        bool looperActive, looping, armed, freezing;
        bool recording, playing;
    } cases[] = {
        {'r', false, false, false, false, true, true}, // arms and plays
        {'r', true, false, false, false, false, false},
        {'r', false, true, false, false, false, false},
        {'p', false, false, false, false, false, true},
        {'p', false, false, false, true, false, false},
        {'p', true, false, false, false, false, false},
        {'w', false, false, true, false, true, false}, // not while recording
        {'w', false, false, false, true, false, false},
        {'r', false, false, false, true, false, false},
    };
    for (const auto& c : cases)
    {
        manager->stop();
        manager->setLoopEnabled(c.looping);
        manager->setPosition(50000);
        if (c.armed) manager->record();
        if (c.looperActive) looperManager.recordStart();
        // Comes after the arming, so the freeze meets the trigger and not the row's own setup.
        transport->setFreezing(c.freezing);
        Platform::NotificationCenter::shared().post(c.trigger == 'p'   ? names::Midi::studioPlayTrigger
                                                    : c.trigger == 'r' ? names::Midi::studioRecordTrigger
                                                                       : names::Midi::studioRewindTrigger);
        // The loop variable refers into the array, so the pointer difference is the row's index.
        const auto row = &c - cases;
        EXPECT_EQ(manager->isRecording(), c.recording) << "row " << row;
        EXPECT_EQ(manager->isPlaying(), c.playing) << "row " << row;
        if (!c.playing)
        {
            // 50,000 is neither the start nor a loop point, so a rewind that went through would
            // show.
            EXPECT_EQ(manager->getPosition(), 50000) << "row " << row;
        }
        // The looper and the freeze are undone here because the next row calls stop, setPosition
        // and record before it sets its own freeze, and never switches the looper off.
        looperManager.clear();
        looperManager.recordStop();
        transport->setFreezing(false);
    }
}

} // namespace
