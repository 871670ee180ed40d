#include "tests/ui/main/root/MainScreenFixture.h"

#include "platform/services/AppFolders.h"
#include "tests/tools/songplayer/SongFile.h"
#include "ui/main/live/LiveViewController.h"
#include "ui/tools/ToolsViewController.h"
#include "ui/tools/songplayer/SongViewController.h"
#include "ui/tools/tuners/LiveTunerViewController.h"

// The tools page opens the precision tuner over the whole window, which takes the tuner step's input until
// it is closed; the live screen carries the large tuner.
TEST_F(MainScreenTest, TheToolsPageOpensThePrecisionTunerOverTheWindow)
{
    {
        auto& screen = open(DeviceClass::tablet);
        ToolsViewController& tools = screen.toolsScreen();
        EXPECT_EQ(tools.getParentComponent(), &screen.toolsViewController());
        click(tools.precisionTunerButton());
        ASSERT_TRUE(tools.isPrecisionTunerOpen());
        KeenpitchViewController& tuner = tools.precisionTuner();
        EXPECT_EQ(tuner.getParentComponent(), &screen);
        EXPECT_EQ(tuner.getBounds(), screen.getLocalBounds());
        EXPECT_TRUE(core->tunerManager().isBasicTunerBypassed());
        click(tuner.closeButton());
        EXPECT_FALSE(tools.isPrecisionTunerOpen());
        EXPECT_FALSE(core->tunerManager().isBasicTunerBypassed());

        juce::Component& area = screen.liveViewController().tunerArea();
        ASSERT_EQ(area.getNumChildComponents(), 1);
        EXPECT_NE(dynamic_cast<LiveTunerViewController*>(area.getChildComponent(0)), nullptr);
    }
}

// The tools page's metronome controls drive the practice click, not the studio's; the song page is the song
// player's screen over the core's player, which plays a song of Documents picked in its list.
TEST_F(MainScreenTest, TheToolsPageDrivesThePracticeMetronomeAndTheSongPagePlaysTheCoresPlayer)
{
    auto& screen = open(DeviceClass::tablet);
    MetronomePanel& metronome = screen.toolsScreen().metronomePanel();
    click(metronome.onButton());
    EXPECT_EQ(core->metronomeManager().getState(), 1u);
    EXPECT_EQ(core->dawMetronomeManager().getState(), 0u);

    const std::string documents = Platform::currentAppFolders().documents;
    std::filesystem::create_directories(documents);
    writeSong(documents + "/song.wav", std::vector<float>(44100, 0.25f), std::vector<float>(44100, 0.25f));
    screen.displaySong();
    SongViewController& song = screen.songScreen();
    EXPECT_TRUE(screen.songViewController().isParentOf(&song));
    song.updateUI();
    ASSERT_EQ(song.songsList().size(), 1u);
    song.tableView().selectRow(0);
    click(song.playButton());
    EXPECT_EQ(core->songPlayerManager().getFile(), documents + "/song.wav");
    EXPECT_TRUE(core->songPlayerManager().isPlaying());
}
