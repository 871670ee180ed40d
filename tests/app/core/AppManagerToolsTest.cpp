/*
 * Starts a whole application core on the offline layer and checks that its tool managers (two
 * metronomes, looper, file players, precision tuner) work on the very parts the rig holds behind
 * dspBridge(). A test changes a value through a manager and reads it from the rig's part, cast to
 * its concrete type. The fixture records tempo and metronome notifications, and peakOver renders
 * audio where sound itself is the proof. start() has to run before anything that uses core.
 */
#include "tests/app/core/CoreFixture.h"

#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "platform/services/AppFolders.h"
#include "tools/ToolRigParts.h"
#include "tools/looper/LooperRigPart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace names = Platform::Notifications;

namespace
{
struct AppManagerTools : CoreTest
{
    // The loudest sample of the rig's output over `blocks` blocks of silence.
    float peakOver(int blocks)
    {
        // One input and two outputs of 256 samples match the block size of the offline layer.
        std::vector<float> in(256, 0.0f), left(256), right(256);
        float* inputs[1] = {in.data()};
        float* outputs[2] = {left.data(), right.data()};
        float peak = 0.0f;
        for (int b = 0; b < blocks; ++b)
        {
            core->dspBridge().process(inputs, outputs, 1, 2, 256, nullptr);
            // The left channel alone is measured; the right one is rendered because the rig is
            // asked for two outputs.
            for (float v : left)
                peak = std::max(peak, std::fabs(v));
        }
        return peak;
    }
    // Listens from the fixture's construction, before start(), so notifications posted while the
    // core is being built are caught too.
    PostedNames watched{names::Core::bpmChanged, names::Core::metronomeChanged};
    // Refers to the list inside watched, which therefore has to be declared first.
    std::vector<std::string>& posted = watched.names;
};

QN::ZRB::TK::MetronomeClick& click(RigParts::MetronomePart* part)
{
    // The cast is unchecked: the rig must hold a MetronomeClickPart here. The reference dies with
    // the rig, so fetch it again after core.reset().
    return static_cast<RigParts::MetronomeClickPart*>(part)->click;
}
} // namespace

TEST_F(AppManagerTools, TheLiveClickStartsAtTheStoredTempoWithoutTellingTheCore)
{
    for (const auto& [stored, expected] : {std::pair{0, 120.0f}, {87, 87.0f}})
    {
        // A stored 0 means that the key is left unwritten, which gives the default of 120. That
        // case has to come first, because the store outlives each core and would still hold the
        // 87.
        if (stored) store->set("toolsMetronomeTempo", std::int64_t(stored));
        posted.clear();
        AppManager& app = start();
        EXPECT_FLOAT_EQ(app.metronomeManager().getTempo(), expected);
        EXPECT_FLOAT_EQ(click(app.dspBridge().toolMetronome()).tempo(), expected);
        EXPECT_FLOAT_EQ(app.dspBridge().currentTempo(), 120.0f) << "the rig's tempo is the studio's";
        EXPECT_TRUE(posted.empty());
        // start() builds the new core before it releases the one held in core, so without this
        // reset two cores would exist at once on the same store.
        core.reset();
    }
}

TEST_F(AppManagerTools, TheStudioClickReportsItsTempoToTheRigAndItsStateToTheScreens)
{
    AppManager& app = start();
    app.dawMetronomeManager().setTempo(93.0f);
    EXPECT_FLOAT_EQ(app.dspBridge().currentTempo(), 93.0f);
    EXPECT_FLOAT_EQ(click(app.dspBridge().studioMetronome()).tempo(), 93.0f);
    app.dawMetronomeManager().setState(1);
    // The order counts: the tempo change posts first, the state change second.
    EXPECT_EQ(posted, (std::vector<std::string>{"bpmChangedNotification", "metronomeChangedNotification"}));
    // The live click changes nothing in the rig.
    app.metronomeManager().setTempo(140.0f);
    EXPECT_FLOAT_EQ(app.dspBridge().currentTempo(), 93.0f);
    EXPECT_EQ(posted.size(), 2u);
}

TEST_F(AppManagerTools, BothClicksHaveTheSampleAndTheLiveOneSoundsWithTheRig)
{
    AppManager& app = start();
    // While the start-up mute lasts the output would be silent anyway, and the zero peak below
    // would prove nothing.
    app.dspBridge().endStartupMute();
    EXPECT_GT(click(app.dspBridge().toolMetronome()).clickLength(), 0);
    EXPECT_GT(click(app.dspBridge().studioMetronome()).clickLength(), 0);
    playBlock();
    EXPECT_EQ(peakOver(2), 0.0f) << "off until switched on";
    // At 240 beats a minute a beat comes every 0.25 s, or 12000 samples at 48 kHz. The 60 blocks
    // below span 15360 samples, so at least one click falls inside them.
    app.metronomeManager().setTempo(240.0f);
    app.metronomeManager().setState(1);
    EXPECT_GT(peakOver(60), 0.01f);
}

TEST_F(AppManagerTools, TheLooperIsTheRigsAndWorksInItsDocumentsFolder)
{
    AppManager& app = start();
    ASSERT_NE(app.looperManager(), nullptr);
    const std::string folder = Platform::currentAppFolders().documents + "/Looper";
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // Searching backwards from position 0 can match at the very start or not at all, so this tests
    // that the path begins with the folder.
    EXPECT_EQ(app.looperManager()->cachePathForTrack(0).rfind(folder + "/", 0), 0u)
        << app.looperManager()->cachePathForTrack(0);
    EXPECT_NE(dynamic_cast<RigParts::LooperRigPart*>(app.dspBridge().looper()), nullptr);
}

TEST_F(AppManagerTools, OfflineRigsLeaveTheUsersFoldersAloneAndABroughtLooperHasNoManager)
{
    AppManager::Environment env = offlineEnvironment();
    env.withUserData = false;
    auto own = std::make_unique<RigParts::LooperRigPart>();
    // Taken before the move below: ownership goes to the environment, and the plain pointer serves
    // to recognise the part later.
    RigParts::LooperPart* brought = own.get();
    env.rigParts.looper = std::move(own);
    AppManager& app = start("vantorfull", std::move(env));
    EXPECT_EQ(app.looperManager(), nullptr);
    EXPECT_EQ(app.dspBridge().looper(), brought);
    EXPECT_FALSE(std::filesystem::exists(Platform::currentAppFolders().documents + "/Looper"));
}

TEST_F(AppManagerTools, OnlyTheSongPlayerHasAValidator)
{
    AppManager& app = start();
    const std::string click = Platform::currentAppFolders().resources + "/El_Sticks_noaccent.wav";
    // The name ends in .wav but the content is text, so a check of the extension alone would
    // accept it.
    const std::string text = path("not-audio.wav");
    std::FILE* f = std::fopen(text.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("plain text", f);
    std::fclose(f);
    EXPECT_TRUE(app.songPlayerManager().checkFile(click));
    EXPECT_FALSE(app.songPlayerManager().checkFile(text));
    // The same file that the song player accepts is refused here, so the refusal comes from the
    // player and not from the file.
    EXPECT_FALSE(app.demoPlayerManager().checkFile(click));
    // The managers drive the rig's own players.
    app.songPlayerManager().setFile(click);
    EXPECT_EQ(static_cast<RigParts::AudioPlayerRigPart*>(app.dspBridge().songPlayer())->player.getFile(),
              click);
}

TEST_F(AppManagerTools, ThePrecisionTunerManagerDrivesTheRigsPrecisionTuner)
{
    AppManager& app = start();
    // The engine is fetched before the reference changes, so the new value has to reach this same
    // object.
    auto& engine = static_cast<RigParts::PrecisionTunerPart*>(app.dspBridge().precisionTuner())->engine;
    app.keenPitchManager().setReference(432.0f);
    EXPECT_NEAR(engine.targetFrequencyOf(0, 4), 432.0f, 0.01f);
}
