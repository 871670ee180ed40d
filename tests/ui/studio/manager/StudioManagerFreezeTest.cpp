/*
 * Checks freezing, audio replacement and undoable resets of studio tracks through the manager.
 * With the fixture's export double, `exports`, requests are counted and can be declined but
 * nothing is rendered, so a test posts freezeEnd or clears the edited mark itself where a render
 * would have done so. One derived fixture puts the real export layer in its place and has to pump
 * messages until the render is announced. Results are read from track properties, clips, files on
 * disk, the rig and the project's undo history.
 */
#include "tests/ui/studio/manager/StudioTracksFixture.h"

#include "daw/Project.h"
#include "daw/export/VNStudioExportManager.h"
#include "platform/base/Notifications.h"
#include "tests/daw/DawTestSupport.h"

#include <filesystem>

namespace names = Platform::Notifications;

namespace IDs = QN::DAW::IDs;

class StudioManagerFreezeTest : public StudioTracksTest
{
protected:
    // A short mono WAV file of the name in the test's folder.
    std::string wavFile(const std::string& name)
    {
        // 441 frames at 44100 Hz make 10 ms of silence.
        juce::AudioBuffer<float> audio(1, 441);
        audio.clear();
        const juce::File file(path(name));
        EXPECT_TRUE(writeWavFile(file, audio, 44100.0, 16));
        return file.getFullPathName().toStdString();
    }
    // Usable while a project is loaded, since it dereferences the engine's current project. The
    // undo manager belongs to that project, so the reference must not be kept across a project
    // change.
    static juce::UndoManager& history()
    {
        return *QN::DAW::Engine::getInstance()->getProject()->getUndoManager();
    }
};

TEST_F(StudioManagerFreezeTest, EditedFrozenTracksAreFrozenFirstAndTheEndIsAnnounced)
{
    // A screen's own notification to follow the freeze.
    constexpr Platform::NotificationName afterFreeze{"afterFreeze"};
    NotificationLog log{{names::Studio::freezeStart, afterFreeze}};
    EXPECT_FALSE(manager->anyTracksNeedFreeze());
    set(1, IDs::edited, true); // effects frozen (2)
    // The edited mark counts while the track's effects are frozen (2). With the effects off (0)
    // the same mark asks for no freeze, so both properties decide together.
    EXPECT_TRUE(manager->anyTracksNeedFreeze());
    set(1, IDs::fxButton, 0);
    EXPECT_FALSE(manager->anyTracksNeedFreeze());
    set(1, IDs::fxButton, 2);

    rig.amp = "live";
    manager->freezeEditedTracks();
    EXPECT_EQ(exports->multiFreezes, 1);
    EXPECT_EQ(log.names(), texts({names::Studio::freezeStart}));
    // The real-time track's preset was saved before the render.
    rig.amp = "other";
    manager->loadPresetForTrack(0);
    EXPECT_EQ(rig.amp, "live");

    manager->sendPostFreezeNotifications(); // none held
    manager->postAfterFreeze(afterFreeze);
    manager->sendPostFreezeNotifications();
    EXPECT_EQ(log.names().back(), afterFreeze.text());
    // Every single-track freeze forgets it.
    log.entries.clear();
    manager->freezeTrack(3);
    manager->sendPostFreezeNotifications();
    EXPECT_EQ(log.names(), texts({names::Studio::freezeStart}));

    // A declined request must leave no trace: freezeTrack returns false and freezeStart is not
    // posted, so no listener waits for the end of a freeze that did not begin.
    exports->accept = false;
    log.entries.clear();
    manager->freezeEditedTracks();
    EXPECT_FALSE(manager->freezeTrack(2));
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(StudioManagerFreezeTest, PlayFreezesEditedFrozenTracksFirst)
{
    NotificationLog log{{names::Studio::freezeStart}};
    auto* transport = QN::DAW::Engine::getInstance()->getTransport();
    set(5, IDs::edited, true);
    // With track 5 marked as edited, this call requests the freeze instead of starting the
    // transport.
    manager->play();
    EXPECT_FALSE(transport->isPlaying());
    EXPECT_EQ(exports->multiFreezes, 1);
    EXPECT_EQ(log.entries.size(), 1u);
    // The freeze renders the track and clears its mark; play then plays.
    set(5, IDs::edited, false);
    // The double renders nothing, so the test has cleared the mark and announces the end itself.
    // Playback still takes a second play call, and the count staying at 1 shows that this call did
    // not freeze again.
    Platform::NotificationCenter::shared().post(names::Export::freezeEnd);
    manager->play();
    EXPECT_TRUE(transport->isPlaying());
    manager->stop();
    EXPECT_EQ(exports->multiFreezes, 1);
}

// With the real export layer, which freezes a track by rendering it through the engine.
class StudioManagerExportLayerTest : public StudioManagerFreezeTest
{
protected:
    VNStudioExportManager* layer = nullptr; // the manager's

    StudioConnections connections() override
    {
        auto parts = StudioManagerFreezeTest::connections();
        auto real = std::make_shared<VNStudioExportManager>(*QN::DAW::Engine::getInstance());
        // Taken before the move below, which leaves `real` empty. This pointer does not own the
        // layer.
        layer = real.get();
        parts.exportManager = std::move(real);
        return parts;
    }
};

TEST_F(StudioManagerExportLayerTest, ArmingAnotherTrackFreezesTheLiveOneThroughTheExportLayer)
{
    // The layer was constructed with the engine alone, so its link back to the manager is set
    // here, before the first freeze.
    layer->setStudio(manager);
    // Replacing a track turns its effects off (0), so the fx button has to be set to 1 after this
    // call and not before it.
    ASSERT_TRUE(manager->replaceTrack(0, 9, wavFile("take.wav"), true));
    set(0, IDs::fxButton, 1);
    NotificationLog log{{names::Studio::freezeStart, names::Export::freezeEnd}};

    rig.amp = "crunch";
    manager->toggleArmForTrack(3);
    // toggleArmForTrack returns with the freeze just started; freezeEnd comes later, once messages
    // are being run.
    ASSERT_EQ(log.names(), texts({names::Studio::freezeStart}));
    // The condition also drains the main queue, because work posted there would otherwise wait for
    // as long as this loop runs. Two log entries mean freezeStart and freezeEnd.
    ASSERT_TRUE(runMessagesUntil(
        [&]
        {
            drainMainQueue();
            return log.entries.size() == 2;
        }));
    // The switch to the new track's preset is queued when the freeze ends, so one more drain lets
    // it finish before the checks.
    drainMainQueue();
    // Track 0 plays its render now; track 3 is the armed real-time track with its own preset, which it
    // took from the rig it found.
    EXPECT_FALSE(armed(0));
    EXPECT_EQ(fx(0), 2);
    EXPECT_TRUE(track(0).getChild(0).hasType(IDs::AUDIOFREEZECLIP));
    EXPECT_TRUE(armed(3) && realTime(3));
    EXPECT_EQ(fx(3), 1);
    // Overwriting the rig first makes the load prove something: "crunch" can then come only from
    // the preset saved for track 0 when the freeze began.
    rig.amp = "other";
    manager->loadPresetForTrack(0);
    EXPECT_EQ(rig.amp, "crunch");
    EXPECT_TRUE(std::filesystem::exists(manager->presetPathForTrack(3)));
}

TEST_F(StudioManagerFreezeTest, ReplacingATrackPunchesOneClipAndUndoesAsPasteAudio)
{
    set(2, IDs::trackChannelName, "Vocals");
    set(2, IDs::volumeFader, 0.1);
    set(2, IDs::fxButton, 1);
    // Added without undo, so undoing both pastes has to end at this clip and not at an empty
    // track.
    track(2).addChild(QN::DAW::createProjectItem(track(2).getProject(), IDs::AUDIOCLIP, "old"), -1, false);
    NotificationLog log{{names::Studio::pasteOperationComplete}};

    const auto first = wavFile("first.wav");
    ASSERT_TRUE(manager->replaceTrack(2, 9, first, false));
    EXPECT_TRUE(std::filesystem::exists(first)); // copied
    ASSERT_TRUE(manager->replaceTrack(2, 9, wavFile("second.wav"), true));
    EXPECT_FALSE(std::filesystem::exists(path("second.wav"))); // moved
    const auto audio = QN::DAW::Engine::getInstance()->getProject()->getAudioFolder();
    // Files are named after the track. The second paste finds Vocals.wav taken and becomes
    // Vocals(2).wav, which leaves the first file in place for the clip that an undo brings back.
    EXPECT_TRUE(audio.getChildFile("Vocals.wav").existsAsFile());
    EXPECT_TRUE(audio.getChildFile("Vocals(2).wav").existsAsFile());

    ASSERT_EQ(track(2).getNumChildren(), 1);
    const auto clip = track(2).getChild(0);
    EXPECT_EQ(clip.getProperty(IDs::audioFile).toString(), "Vocals(2).wav");
    EXPECT_EQ(juce::int64(clip.getProperty(IDs::playStartSample)), 0);
    EXPECT_EQ(fx(2), 0);
    EXPECT_TRUE(bool(track(2).getProperty(IDs::edited)));
    EXPECT_EQ(log.entries.size(), 2u);

    EXPECT_EQ(history().getUndoDescription(), "Paste Audio");
    // Both replacements are transactions of their own, so it takes two undos to get back to the
    // old clip and the unset edited mark.
    manager->undo();
    manager->undo();
    ASSERT_EQ(track(2).getNumChildren(), 1);
    EXPECT_EQ(track(2).getChild(0).getProperty(IDs::name).toString(), "old");
    EXPECT_FALSE(bool(track(2).getProperty(IDs::edited)));
    // The mix defaults were written without undo.
    EXPECT_DOUBLE_EQ(double(track(2).getProperty(IDs::volumeFader)), double(0.7273f));
}

TEST_F(StudioManagerFreezeTest, AReplacementThatCannotHappenChangesNothing)
{
    // Both values are compared afterwards, because a refused replacement must neither record an
    // action nor open a transaction under a new name.
    const int steps = history().getNumActionsInCurrentTransaction();
    const auto description = history().getUndoDescription();
    EXPECT_FALSE(manager->replaceTrack(2, 9, path("missing.wav"), true));
    EXPECT_FALSE(manager->replaceTrack(42, 9, wavFile("a.wav"), true));
    EXPECT_FALSE(manager->replaceTrack(3, 9, path(""), true)); // a folder, no file
    EXPECT_EQ(track(2).getNumChildren(), 0);
    EXPECT_EQ(history().getNumActionsInCurrentTransaction(), steps);
    EXPECT_EQ(history().getUndoDescription(), description);
}

TEST_F(StudioManagerFreezeTest, ATrackNameNeverLeadsOutOfTheAudioFolder)
{
    set(1, IDs::trackChannelName, "../../escape");
    ASSERT_TRUE(manager->replaceTrack(1, 9, wavFile("a.wav"), true));
    // The clip's full path must have the audio folder as its direct parent, so the "../" parts of
    // the name may not act as path steps.
    const auto file = juce::File(track(1).getChild(0).getProperty(IDs::fullAudioFile).toString());
    EXPECT_EQ(file.getParentDirectory(), QN::DAW::Engine::getInstance()->getProject()->getAudioFolder());
}

TEST_F(StudioManagerFreezeTest, StudioTrackNumbersAndTheSongPlayersCopy)
{
    // -1 is the drum track.
    ASSERT_TRUE(manager->replaceTrack(-1, wavFile("drums.wav")));
    EXPECT_GT(StudioTrackNodes::item(0, QN::DAW::NodeKind::drumsTrack).getNumChildren(), 0);

    const auto song = wavFile("song.wav");
    // The manager handles this inside post, so the result can be checked on return. The file is
    // moved, not copied, and index 2 lands on track(2).
    Platform::NotificationCenter::shared().post(names::SongPlayer::copySongFromPlayer,
                                                Platform::NotificationInfo()
                                                    .set(names::Converter::songPath, song)
                                                    .set(names::SongPlayer::trackIndex, int64_t(2)));
    EXPECT_FALSE(std::filesystem::exists(song));
    ASSERT_EQ(track(2).getNumChildren(), 1);
}

TEST_F(StudioManagerFreezeTest, ResetAndEraseAreUndoable)
{
    set(4, IDs::soloButton, true);
    set(4, IDs::panSlider, 0.0);
    track(4).addChild(QN::DAW::createProjectItem(track(4).getProject(), IDs::AUDIOCLIP, "a"), -1, false);
    track(4).addChild(QN::DAW::createProjectItem(track(4).getProject(), IDs::AUDIOCLIP, "b"), -1, false);

    manager->beginUndoTransaction("Reset Track");
    // False keeps the clips: solo goes off and pan returns to its middle, 0.5, while both clips
    // stay.
    manager->resetTrack(4, false);
    EXPECT_FALSE(bool(track(4).getProperty(IDs::soloButton)));
    EXPECT_DOUBLE_EQ(double(track(4).getProperty(IDs::panSlider)), 0.5);
    EXPECT_EQ(track(4).getNumChildren(), 2);
    manager->eraseAudioOnTrack(4);
    EXPECT_EQ(track(4).getNumChildren(), 0);

    // Undo runs backwards: the clips erased last return first, then the solo and pan values.
    manager->undo();
    EXPECT_EQ(track(4).getNumChildren(), 2);
    manager->undo();
    EXPECT_TRUE(bool(track(4).getProperty(IDs::soloButton)));
    EXPECT_DOUBLE_EQ(double(track(4).getProperty(IDs::panSlider)), 0.0);

    // No track has index 99; the calls just have to return.
    manager->resetTrack(99, true);
    manager->eraseAudioOnTrack(99);
}
