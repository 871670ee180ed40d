/*
 * Checks which track is armed, live or frozen as the user arms tracks, presses effects buttons,
 * solos, or changes the recording mode. The manager keeps this state in the properties recButton,
 * fxButton (0 off, 1 live, 2 frozen) and isRealTime of the tracks. Giving up a live track normally
 * starts a freeze, and the rest of the switch waits for freezeEnd; when the export double
 * declines, the switch happens at once. The tests therefore either post freezeEnd themselves or
 * set `accept` to false.
 */
#include "tests/ui/studio/manager/StudioTracksFixture.h"

#include "platform/base/Notifications.h"
#include "tools/songplayer/SongPlayerManager.h"

namespace names = Platform::Notifications;

namespace IDs = QN::DAW::IDs;

namespace
{
struct TrackState
{
    bool armed;
    int fx;
    bool realTime;
    bool operator==(const TrackState&) const = default;
};

// GoogleTest finds this printer by the type's namespace, so it has to stay in the same one as
// TrackState.
void PrintTo(const TrackState& s, std::ostream* out)
{
    *out << "{armed " << s.armed << ", fx " << s.fx << ", real-time " << s.realTime << "}";
}
} // namespace

class StudioManagerTracksTest : public StudioTracksTest
{
protected:
    static TrackState state(int index) { return {armed(index), fx(index), realTime(index)}; }
    NotificationLog log{{names::Studio::audioTrackSelectedChanged, names::Studio::trackSelectedChanged,
                         names::Studio::freezeStart}};
};

TEST_F(StudioManagerTracksTest, ArmingInSingleInputModeFreezesTheOldRealTimeTrackAndSettlesWhenTheFreezeEnds)
{
    rig.amp = "track0";
    manager->toggleArmForTrack(3);
    // Track 0 is being frozen with the rig it had: its preset was saved first.
    EXPECT_EQ(exports->singleFreezes, std::vector<int>{0});
    // Between the press and freezeEnd both tracks are armed: track 3 is already the real-time one,
    // while track 0 keeps its arm button and live effects until its render is done.
    EXPECT_EQ(state(3), (TrackState{true, 1, true}));
    EXPECT_EQ(state(0), (TrackState{true, 1, false}));
    EXPECT_EQ(manager->realTimeAudioTrack(), 3);
    EXPECT_EQ(log.names(), texts({names::Studio::freezeStart, names::Studio::audioTrackSelectedChanged}));
    EXPECT_EQ(log.entries.back().trackIndex, 3);

    rig.amp = "track3";
    manager->savePresetForTrack(3);
    rig.amp = "anything";
    Platform::NotificationCenter::shared().post(names::Export::freezeEnd);
    EXPECT_EQ(state(0), (TrackState{false, 2, false}));
    EXPECT_EQ(state(3), (TrackState{true, 1, true}));
    // The new track's preset is loaded from the main queue after freezeEnd, so the rig still holds
    // the old sound until this drain.
    drainMainQueue();
    EXPECT_EQ(rig.amp, "track3");
}

TEST_F(StudioManagerTracksTest, ArmButtonsFollowTheRecordingMode)
{
    struct Case
    {
        bool multiInput;
        std::vector<int> presses;
        std::vector<int> armedAfter;
    };
    // Track 0 is armed in a new project. In multi-input mode a press toggles just its own track,
    // so 1, 2, 1 leaves 0 and 2. In single-input mode the pressed track takes over.
    const Case cases[] = {
        {true, {1, 2}, {0, 1, 2}},
        {true, {1, 2, 1}, {0, 2}},
        {false, {0, 0}, {0}}, // the armed track stays armed
        {false, {5}, {5}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "multi-input " << c.multiInput << ", presses " << c.presses.size());
        // A fresh project gives each case the same starting tracks; the position in the table
        // makes its name unique.
        ASSERT_TRUE(manager->newProject("Case " + std::to_string(&c - cases)));
        settings.multiInput = c.multiInput;
        // Declining keeps the cases free of a pending freeze, so the final state can be read right
        // after the presses.
        exports->accept = false;
        for (int index : c.presses)
            manager->toggleArmForTrack(index);
        EXPECT_EQ(manager->getArmedTracks(), c.armedAfter);
    }
}

TEST_F(StudioManagerTracksTest, ADeclinedFreezeSwitchesAtOnceWithTheNewTracksPreset)
{
    exports->accept = false;
    rig.amp = "lead";
    manager->savePresetForTrack(2);
    rig.amp = "clean";
    manager->toggleArmForTrack(2);
    // No drain is needed here: on the declined path the preset is in the rig when the call
    // returns.
    EXPECT_EQ(rig.amp, "lead");
    EXPECT_EQ(state(2), (TrackState{true, 1, true}));
    EXPECT_EQ(state(0), (TrackState{false, 2, false}));
    EXPECT_EQ(manager->getArmedTracks(), std::vector<int>{2});
}

TEST_F(StudioManagerTracksTest, ArmButtonsAreIgnoredWhilePlaying)
{
    // The transport is started directly, which leaves the manager's own freeze check before
    // playing out of the test.
    QN::DAW::Engine::getInstance()->getTransport()->play();
    manager->toggleArmForTrack(4);
    QN::DAW::Engine::getInstance()->getTransport()->stop();
    EXPECT_EQ(manager->getArmedTracks(), std::vector<int>{0});
    EXPECT_TRUE(exports->singleFreezes.empty());
}

TEST_F(StudioManagerTracksTest, EffectsButton)
{
    struct Case
    {
        bool multiInput;
        int index;
        int fxBefore;
        int fxAfter;
        int realTimeAfter;
    };
    // Switching on depends on the track. In single-input mode the real-time track 0 goes from 0 to
    // 1, but track 4 goes from 0 to 2, as it may not become live. In multi-input mode track 4 goes
    // to 1 and becomes the real-time track. Switching off gives 0 and leaves the real-time track
    // as it is.
    const Case cases[] = {
        {false, 4, 2, 0, 0}, {false, 0, 1, 0, 0}, {false, 4, 0, 2, 0},
        {false, 0, 0, 1, 0}, {true, 4, 2, 0, 0},  {true, 4, 0, 1, 4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "multi-input " << c.multiInput << ", track " << c.index << ", fx " << c.fxBefore);
        ASSERT_TRUE(manager->newProject("Case " + std::to_string(&c - cases)));
        settings.multiInput = c.multiInput;
        exports->accept = false;
        set(c.index, IDs::fxButton, c.fxBefore);
        manager->fxPressedForTrack(c.index);
        EXPECT_EQ(fx(c.index), c.fxAfter);
        EXPECT_EQ(manager->realTimeAudioTrack(), c.realTimeAfter);
    }
}

TEST_F(StudioManagerTracksTest, SelectingARealTimeTrackInMultiInputMode)
{
    settings.multiInput = true;
    manager->setRealTimeAudioTrack(2);
    // Track 0 was live: its freeze started, so the others wait for the freeze's end.
    EXPECT_EQ(exports->singleFreezes, std::vector<int>{0});
    // Selecting does not arm: track 2 becomes live and real-time with its arm button still off.
    EXPECT_EQ(state(2), (TrackState{false, 1, true}));
    EXPECT_TRUE(realTime(0)) << "until the freeze ends";
    Platform::NotificationCenter::shared().post(names::Export::freezeEnd);
    // Asked after freezeEnd, because until then tracks 0 and 2 both carry the real-time mark.
    EXPECT_EQ(manager->realTimeAudioTrack(), 2);
    EXPECT_FALSE(realTime(0));
    EXPECT_EQ(fx(2), 1);
    EXPECT_EQ(log.entries.back().name, names::Studio::trackSelectedChanged.text());
    // trackSelectedChanged carries the index plus one, so track 2 is announced as 3, whereas
    // audioTrackSelectedChanged carries the plain index.
    EXPECT_EQ(log.entries.back().trackIndex, 3);

    // Selecting the real-time track again only announces it.
    log.entries.clear();
    manager->setRealTimeAudioTrack(2);
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].name, names::Studio::audioTrackSelectedChanged.text());
    EXPECT_EQ(exports->singleFreezes.size(), 1u);

    // Without a freeze the switch is immediate: every other live track becomes frozen.
    exports->accept = false;
    set(1, IDs::fxButton, 1);
    manager->setRealTimeAudioTrack(4);
    EXPECT_EQ(state(4), (TrackState{false, 1, true}));
    // Track 1 had live effects without being the real-time track, and it is frozen along with
    // track 2, the real-time track until now.
    EXPECT_EQ(fx(1), 2);
    EXPECT_EQ(fx(2), 2);
    EXPECT_FALSE(realTime(2));
}

TEST_F(StudioManagerTracksTest, LeavingMultiInputModeFitsTheProjectToOneArmedTrack)
{
    settings.multiInput = true;
    set(1, IDs::recButton, true);
    set(1, IDs::fxButton, 0);
    set(2, IDs::fxButton, 1);
    // The setter tells the manager about the change, unlike writing the `multiInput` field, which
    // the other tests use to set the mode silently.
    settings.setIsMultiInputMode(false);
    EXPECT_EQ(state(0), (TrackState{true, 1, true}));
    // Disarmed, but its effects stay off: just live effects (1) turn into frozen ones (2), as on
    // track 2.
    EXPECT_EQ(state(1), (TrackState{false, 0, false}));
    EXPECT_EQ(state(2), (TrackState{false, 2, false}));
}

TEST_F(StudioManagerTracksTest, WithoutARealTimeTrackTrackZeroBecomesIt)
{
    set(0, IDs::isRealTime, false);
    set(5, IDs::isRealTime, true);
    EXPECT_EQ(manager->realTimeAudioTrack(), 5);
    set(5, IDs::isRealTime, false);
    // The getter also repairs: when no track carries the mark, it sets it on track 0 and returns
    // 0, so calling it can change the project.
    EXPECT_EQ(manager->realTimeAudioTrack(), 0);
    EXPECT_TRUE(realTime(0));
    EXPECT_FALSE(realTime(5));
}

TEST_F(StudioManagerTracksTest, SoloMutesEveryOtherNodeIncludingTheDrums)
{
    auto* engine = QN::DAW::Engine::getInstance();
    const auto drums = StudioTrackNodes::item(0, QN::DAW::NodeKind::drumsTrack);
    set(3, IDs::soloButton, true);
    // The property was written directly, so this call makes the manager work out the mutes again
    // from the current solo buttons.
    manager->soloButtonPressed();
    for (int n = 0; n < engine->getNodeCount(); ++n)
    {
        const auto& item = engine->getNode(n)->getItem();
        // The flag must be true for all nodes but the soloed one. Comparing the value trees tests
        // for the same underlying node, not for equal contents.
        EXPECT_EQ(bool(item.getProperty(IDs::mutedBySolo)), item.getValueTree() != track(3).getValueTree());
    }
    EXPECT_TRUE(bool(drums.getProperty(IDs::mutedBySolo)));
    set(3, IDs::soloButton, false);
    manager->soloButtonPressed();
    for (int n = 0; n < engine->getNodeCount(); ++n)
        EXPECT_FALSE(bool(engine->getNode(n)->getItem().getProperty(IDs::mutedBySolo)));
}

// With the song player, whose playing song turns the tracks' monitoring on.
class StudioTrackSettingsTest : public StudioManagerTracksTest
{
protected:
    // Declared before `songs`, which keeps a reference to it: members are built in this order and
    // destroyed in reverse.
    QN::ZRB::TK::AudioPlayer player;
    QN::ZRB::TK::SongPlayerManager songs{player};

    StudioConnections connections() override
    {
        auto parts = StudioManagerTracksTest::connections();
        // The manager gets a plain pointer; the fixture owns the song player.
        parts.demoPlayer = &songs;
        return parts;
    }
    // The tests write the settings fields directly, which tells nobody, so the notification has to
    // be posted separately.
    static void changed(Platform::NotificationName setting)
    {
        Platform::NotificationCenter::shared().post(setting);
    }
};

TEST_F(StudioTrackSettingsTest, SettingsReachEveryTrack)
{
    settings.noFeedback = true;
    settings.monitorDuringPlayback = true;
    changed(names::Engine::noFeedbackSettingChanged);
    changed(names::Core::monitorDuringPlaybackSettingChanged);
    changed(names::Engine::monitorSettingChanged);
    player.play();
    // Posted a second time because starting the player is not itself the setting's notification;
    // handling it again lets the manager see the playing song. After stop the same post turns
    // monitoring off.
    changed(names::Engine::monitorSettingChanged);
    for (int j = 0; j < StudioTrackNodes::count(); ++j)
    {
        EXPECT_TRUE(bool(track(j).getProperty(IDs::invertInputPhase)));
        EXPECT_TRUE(bool(track(j).getProperty(IDs::monitorDuringPlayback)));
        EXPECT_TRUE(bool(track(j).getProperty(IDs::monitorButton))); // the song plays
    }
    player.stop();
    changed(names::Engine::monitorSettingChanged);
    EXPECT_FALSE(bool(track(0).getProperty(IDs::monitorButton)));
}

TEST_F(StudioManagerTracksTest, TrackHasDataCountsAudioClipsOnly)
{
    EXPECT_FALSE(manager->trackHasData(1));
    // A MIDI clip alone leaves the track without data; the audio clip added next makes the
    // difference.
    auto clip = QN::DAW::createProjectItem(track(1).getProject(), IDs::MIDICLIP, "c");
    track(1).addChild(clip, -1, false);
    EXPECT_FALSE(manager->trackHasData(1));
    track(1).addChild(QN::DAW::createProjectItem(track(1).getProject(), IDs::AUDIOCLIP, "a"), -1, false);
    EXPECT_TRUE(manager->trackHasData(1));
    // An index without a track reads as having no data.
    EXPECT_FALSE(manager->trackHasData(99));
}
