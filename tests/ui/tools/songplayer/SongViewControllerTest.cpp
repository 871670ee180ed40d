#include "tests/ui/tools/songplayer/SongScreenFixture.h"

#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "platform/base/ScopedObservers.h"
#include "tests/ui/tools/tuners/Click.h"
#include "ui/kit/ModalProgressPanel.h"
#include "ui/tools/songplayer/SongPlayerTexts.h"

#include <fstream>
#include <gmock/gmock.h>

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// Only songs the validator opens are listed, sorted without regard to case: no xml file, folder, hidden
// file or file that is not audio.
TEST_F(SongScreenTest, TheListShowsTheSongsOfDocumentsOnly)
{
    writeTone("beta.wav", 0.2);
    writeTone("Alpha.wav", 0.2);
    writeTone("gamma.xml", 0.2);
    writeTone(".hidden.wav", 0.2);
    std::ofstream(documents() + "/notes.wav") << "not audio at all";
    fs::create_directories(documents() + "/Looper.wav");
    open();
    EXPECT_THAT(screen->songsList(), ElementsAre("Alpha.wav", "beta.wav"));
    writeTone("Delta.wav", 0.2);
    Platform::NotificationCenter::shared().post(Platform::Notifications::Delegate::songImported);
    EXPECT_THAT(screen->songsList(), ElementsAre("Alpha.wav", "beta.wav", "Delta.wav"));
}

// A song picked in the list plays when Play is pressed: the player's position moves and it sounds.
TEST_F(SongScreenTest, OpeningASongFromDocumentsPlaysIt)
{
    writeTone("song.wav", 2.0);
    open();
    tapRow(0);
    EXPECT_EQ(manager.getFile(), documents() + "/song.wav");
    EXPECT_EQ(screen->durationText(), "00:02");
    click(screen->playButton());
    EXPECT_TRUE(player.isPlaying());
    EXPECT_GT(playedLevelDb(100), -12.0f); // the tone at half scale is about -9 dB
    EXPECT_NEAR(player.getPosition(), 100.0f * block / rate, 1e-3f);
    screen->timerCallback();
    EXPECT_GT(screen->positionSlider().getValue(), 0.2);
    // Played to its end, the song stops and the play button follows.
    playedLevelDb(400);
    screen->timerCallback();
    EXPECT_FALSE(screen->playButton().getToggleState());
}

// The position slider moves the play position through the song, the volume slider scales what it plays.
TEST_F(SongScreenTest, ThePositionAndVolumeSlidersReachThePlayer)
{
    writeTone("song.wav", 4.0);
    open();
    tapRow(0);
    click(screen->playButton());
    PlayerSlider& at = screen->positionSlider();
    dragAcross(at, at, {5.0f, 10.0f}, {at.getWidth() * 0.75f, 10.0f}, 100.0);
    EXPECT_NEAR(player.getPosition(), 3.0f, 0.15f);
    const float full = playedLevelDb(40);
    screen->volumeSlider().setValue(0.5, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ(manager.getVolume(), 0.5f);
    EXPECT_NEAR(playedLevelDb(40), full - 6.02f, 0.3f);
}

// Moving the speed slider changes only its label until the finger lifts; a double tap returns to normal
// speed at once.
TEST_F(SongScreenTest, TheSpeedReachesThePlayerWhenTheFingerLifts)
{
    writeTone("song.wav", 1.0);
    open();
    tapRow(0);
    PlayerSlider& speed = screen->speedSlider();
    for (const auto& [x, text] : {std::pair{0.0, "0.5x"}, {0.25, "0.8x"}, {0.5, "1.0x"}, {0.75, "1.5x"}, {1.0, "2.0x"}})
    {
        speed.setValue(x, juce::sendNotificationSync);
        EXPECT_EQ(screen->speedText(), text) << x;
    }
    EXPECT_FLOAT_EQ(manager.getTimeRatio(), 0.5f);
    dragAcross(speed, speed, {speed.getWidth() * 0.5f, 10.0f}, {float(speed.getWidth()), 10.0f}, 100.0);
    EXPECT_NEAR(manager.getTimeRatio(), 1.0f, 0.02f);
    playedLevelDb(1);
    EXPECT_NEAR(player.stretchFactor(), 0.5f, 0.02f); // double speed
    speed.mouseDoubleClick(pointerAt(speed, {10.0f, 10.0f}, 0.0));
    EXPECT_FLOAT_EQ(manager.getTimeRatio(), 0.5f);
    EXPECT_EQ(speed.getValue(), 0.5);
    EXPECT_EQ(screen->speedText(), "1.0x");
}

// A and B mark the position where they are pressed; with the loop on, playing past B wraps to A. Pressing A
// again clears it.
TEST_F(SongScreenTest, TheABLoopIsSetFromTheScreen)
{
    writeTone("song.wav", 3.0);
    open();
    tapRow(0);
    click(screen->aButton());
    EXPECT_FLOAT_EQ(manager.getLoopStart(), 0.0f); // stopped at the start: A at 0 s
    click(screen->aButton());
    EXPECT_EQ(manager.getLoopStart(), -1.0f);
    manager.setPosition(1.0f);
    click(screen->aButton());
    manager.setPosition(1.5f);
    click(screen->bButton());
    click(screen->loopButton());
    EXPECT_NEAR(manager.getLoopStart(), 1.0f, 1e-4f);
    EXPECT_NEAR(manager.getLoopEnd(), 1.5f, 1e-4f);
    EXPECT_TRUE(manager.isLooping());
    click(screen->playButton());
    playedLevelDb(int(0.75f * rate / block)); // three quarters of a second from B - 0
    EXPECT_GE(manager.getPosition(), 1.0f);
    EXPECT_LT(manager.getPosition(), 1.5f);
    EXPECT_TRUE(player.isPlaying());
}

// The voice-cancel switch takes the middle of the stereo image out of what the player plays.
TEST_F(SongScreenTest, VoiceCancelFromTheScreenRemovesTheMiddle)
{
    writeTone("voice.wav", 2.0, 1000.0);
    open();
    tapRow(0);
    click(screen->playButton());
    const float voiced = playedLevelDb(80);
    click(screen->noVoiceButton());
    EXPECT_TRUE(manager.getNoVoice());
    playedLevelDb(20); // the filter settles
    EXPECT_LT(playedLevelDb(80), voiced - 20.0f);
}

// Without a selected song the transport, the commands and the sliders are off: the sliders half
// transparent and deaf to touches.
TEST_F(SongScreenTest, WithoutASelectedSongTheControlsAreOff)
{
    writeTone("song.wav", 1.0);
    open();
    for (const bool selected : {false, true})
    {
        SCOPED_TRACE(selected);
        if (selected) tapRow(0);
        for (juce::Button* b : {&screen->playButton(), &screen->aButton(), &screen->bButton(), &screen->loopButton(),
                                &screen->noVoiceButton(), &screen->exportSongButton(), &screen->deleteSongButton()})
            EXPECT_EQ(b->isEnabled(), selected) << b->getButtonText();
        for (PlayerSlider* s : {&screen->positionSlider(), &screen->volumeSlider(), &screen->speedSlider()})
        {
            EXPECT_NEAR(s->getAlpha(), selected ? 1.0f : 0.5f, 1.0f / 255.0f);
            bool self = false, children = false;
            s->getInterceptsMouseClicks(self, children);
            EXPECT_EQ(self, selected);
        }
    }
}

TEST(SongPlayerTexts, TimesShowMinutesAndSecondsAndHoursFromAnHourOn)
{
    for (const auto& [seconds, text] :
         {std::pair{0, "00:00"}, {65, "01:05"}, {3599, "59:59"}, {3600, "01:00:00"}, {3725, "01:02:05"}})
        EXPECT_EQ(SongPlayerTexts::formatTimeText(seconds), text) << seconds;
}

// Deleting the playing song asks first; then the file is gone and the player is silent with no song.
TEST_F(SongScreenTest, DeletingThePlayingSongLeavesThePlayerSilent)
{
    writeTone("a.wav", 1.0);
    writeTone("b.wav", 1.0);
    open();
    tapRow(1);
    click(screen->playButton());
    click(screen->deleteSongButton());
    EXPECT_EQ(alerts.back().title, "Delete song");
    EXPECT_FALSE(player.isPlaying()); // the press stops playback
    tapInLastAlert("Cancel");
    EXPECT_TRUE(fs::exists(documents() + "/b.wav"));
    click(screen->deleteSongButton());
    tapInLastAlert("Delete");
    EXPECT_FALSE(fs::exists(documents() + "/b.wav"));
    EXPECT_THAT(screen->songsList(), ElementsAre("a.wav"));
    EXPECT_EQ(manager.getFile(), "");
    EXPECT_EQ(manager.getDuration(), 0.0f);
    EXPECT_EQ(screen->durationText(), "00:00");
    EXPECT_EQ(screen->selectedRow(), -1);
    EXPECT_LT(playedLevelDb(10), -100.0f);
}

// The copy to a recorder track: one entry per track, the progress panel while it runs, and the copy in
// Application Support announced for the chosen track, which closes the panel.
TEST_F(SongScreenTest, CopyingASongToARecorderTrack)
{
    struct Tracks final : SongPlayerExportDelegate
    {
        int numTracks() override { return 8; }
    } tracks;
    writeTone("song.wav", 6.0);
    open();
    screen->setExportDelegate(&tracks);
    tapRow(0);
    click(screen->exportSongButton());
    EXPECT_EQ(alerts.back().title, "Copy Song to Recorder");
    EXPECT_THAT(buttonsOfLastAlert(), ElementsAre("Track 1", "Track 2", "Track 3", "Track 4", "Track 5", "Track 6",
                                                  "Track 7", "Track 8", "Cancel"));
    int64_t announced = -1;
    Platform::ScopedObservers heard;
    heard.observe(Platform::Notifications::SongPlayer::copySongFromPlayer, [&](const Platform::Notification& n) {
        announced = n.userInfo.get(Platform::Notifications::SongPlayer::trackIndex, int64_t(-1));
    });
    tapInLastAlert("Track 3");
    auto& panel = ModalProgressPanel::shared();
    EXPECT_TRUE(panel.isShown());
    EXPECT_EQ(panel.title(), "Copying song to the recorder");
    EXPECT_TRUE(screen->importExportOperationInProgress());
    ASSERT_TRUE(runUntil([&] {
        Platform::MainQueue::main().drain();
        return announced >= 0;
    }, 10.0));
    EXPECT_EQ(announced, 2);
    EXPECT_FALSE(panel.isShown());
    EXPECT_FALSE(screen->importExportOperationInProgress());
    EXPECT_TRUE(fs::exists(Platform::currentAppFolders().applicationSupport + "/SongAudioFile.wav"));
}

// The Wi-Fi entry checks the local network first; on one, it starts the import through the host's hook and
// the panel follows the source it answers until the musician taps Done, which aborts it.
TEST_F(SongScreenTest, TheWiFiEntryRunsTheHostsImportInThePanel)
{
    open();
    int status = 0, aborted = 0, started = 0;
    screen->networkStatus = [&] { return status; };
    screen->startWebImport = [&] {
        ++started;
        return ProgressSource{.progress = [] { return 0.25f; },
                              .operation = [] { return std::string("http://192.168.1.2:8080"); },
                              .abort = [&] { ++aborted; }};
    };
    auto& panel = ModalProgressPanel::shared();
    for (const int network : {0, 2})
    {
        status = network;
        click(screen->addSongButton());
        EXPECT_EQ(alerts.back().title, "Import");
        EXPECT_THAT(buttonsOfLastAlert(), ElementsAre("Wi-Fi", "File Sharing", "Cancel"));
        tapInLastAlert("Wi-Fi");
        EXPECT_EQ(started, network == 2);
        if (network == 0)
        {
            EXPECT_EQ(alerts.back().message, "You are not connected to a Wi-Fi network. Please connect and retry.");
        }
    }
    ASSERT_TRUE(panel.isShown());
    EXPECT_EQ(panel.title(), "Importing audio");
    EXPECT_EQ(panel.cancelButton().getButtonText(), "Done");
    EXPECT_TRUE(screen->importExportOperationInProgress());
    EXPECT_TRUE(runUntil([&] { return panel.operation() == "http://192.168.1.2:8080"; }, 2.0));
    EXPECT_FLOAT_EQ(panel.progress(), 0.25f);
    click(panel.cancelButton());
    EXPECT_EQ(aborted, 1);
    EXPECT_FALSE(panel.isShown());
    EXPECT_FALSE(screen->importExportOperationInProgress());
}

// The artist songs' entry shows only in the editions that sell them, and goes to the host's hook.
TEST_F(SongScreenTest, TheArtistSongsEntryIsTheEditionsOwn)
{
    for (const auto& [edition, entry] : {std::pair{"vantorvarro", "Buy Varro Songs"}, {"vantorquillom", "Buy Oskel Quillom Songs"}})
    {
        open(Idiom::phone, edition);
        int pushed = 0;
        screen->onArtistSongs = [&] { ++pushed; };
        click(screen->addSongButton());
        EXPECT_THAT(buttonsOfLastAlert(), ElementsAre("Wi-Fi", "File Sharing", entry, "Cancel"));
        tapInLastAlert(entry);
        EXPECT_EQ(pushed, 1);
    }
}
