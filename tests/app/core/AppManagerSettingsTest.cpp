/*
 * Follows user settings from their setters into the store, the audio engine and the notifications,
 * and back again at the next start. The fixture keeps a store, a core started on it and a list of
 * the notifications posted. A restart is played by dropping the core, opening a new store over the
 * same file and starting again. Several checks open a separate store on the file, because the live
 * one also answers from defaults that were only registered.
 */
#include "tests/app/core/CoreFixture.h"

#include "dsp/engine/io/MonitoringControl.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace names = Platform::Notifications;

namespace
{
struct AppManagerSettings : CoreTest
{
    // A core whose rig has the monitoring controller the settings drive.
    AppManager& startMonitored(const char* edition = "vantorfull")
    {
        AppManager::Environment env = offlineEnvironment();
        auto control = std::make_unique<QN::ZRB::TK::MonitoringControl>();
        // The raw pointer is taken before ownership moves into the environment. It is valid only
        // as long as the core that owns the controller, and each call here sets it anew.
        monitoring = control.get();
        env.rigParts.monitoring = std::move(control);
        return start(edition, std::move(env));
    }
    // An unchecked cast: it relies on the core having been started from the offline environment.
    const OfflineAudioIO& layer() { return static_cast<const OfflineAudioIO&>(core->dspBridge().audioIO()); }
    // The loudest output sample over the last of eight blocks of a 1.5 kHz tone at 0.1.
    float outputPeak()
    {
        std::vector<float> in(256), left(256), right(256);
        float* inputs[1] = {in.data()};
        float* outputs[2] = {left.data(), right.data()};
        // Eight blocks of 256 are 2048 samples, about 43 ms at 48 kHz. Each block overwrites the
        // last, so a level change has seven blocks to settle before the one that is measured.
        for (int b = 0; b < 8; ++b)
        {
            for (float& x : in)
                x = 0.1f * float(std::sin(2.0 * M_PI * 1500.0 * double(frame++) / 48000.0));
            core->dspBridge().process(inputs, outputs, 1, 2, 256, nullptr);
        }
        float peak = 0.0f;
        for (float v : left)
            peak = std::max(peak, std::fabs(v));
        return peak;
    }
    // Runs on across calls, so the tone continues without a jump from one measurement to the next.
    long frame = 0;
    // Listens from the construction of the fixture, before a test body starts a core, so posts
    // made during start-up are caught as well.
    PostedNames watched{names::Core::levelSettingChanged, names::Engine::noFeedbackSettingChanged,
                        names::Core::monitorDuringPlaybackSettingChanged,
                        names::Engine::monitorSettingChanged, names::Core::multiInputModeChanged};
    // Another name for the watcher's own list: clearing it clears the record.
    std::vector<std::string>& posted = watched.names;
    QN::ZRB::TK::MonitoringControl* monitoring = nullptr;
};
} // namespace

TEST_F(AppManagerSettings, AFirstLaunchRegistersTheDefaultsAndStoresTheAudioOnes)
{
    struct Case
    {
        const char* edition;
        int noFeedback;
    };
    // The acoustic editions start with no-feedback at 0, but a name that also contains "quillom"
    // gets 2 like the full edition.
    for (const Case c : {Case{"vantorfull", 2},
                         {"vantoracousticfull", 0},
                         {"vantoracousticfree", 0},
                         {"vantoracousticquillom", 2}})
    {
        // A file of its own per edition makes each start a true first launch; with a shared one
        // the second edition would find the first one's values.
        store = std::make_unique<Platform::UserDefaults>(path(std::string(c.edition) + ".xml"));
        AppManager& app = start(c.edition);
        EXPECT_EQ(app.getNoFeedbackMode(), c.noFeedback) << c.edition;
        core.reset();
        // What the start-up re-applied is in the file, not only registered.
        Platform::UserDefaults reread(store->file());
        EXPECT_EQ(reread.integerForKey("noFeedbackMode"), c.noFeedback) << c.edition;
        for (const char* key :
             {"autoSleep", "backgroundAudio", "ultraLowBufferSize", "retainSettings", "recorderPreRoll",
              "playbackMonitorMode", "builtinMonitoring", "levelIn", "levelOut", "oversampling"})
            EXPECT_TRUE(reread.objectForKey(key)) << c.edition << " " << key;
        // Registered only: read by their owners.
        for (const char* key : {"settingMidiChannel", "matchCab", "toolsMetronomeTempo", "isMultiInputMode",
                                "SkyplankHasBeenConnected", "lastSelectedFavorite", "analogLevelIn"})
            EXPECT_FALSE(reread.objectForKey(key)) << c.edition << " " << key;
    }
    // Runs on the last edition's store, so the audio settings read below are already in its file.
    AppManager& app = start();
    EXPECT_FALSE(app.getAutoSleep());
    EXPECT_FALSE(app.getBackgroundAudio());
    EXPECT_TRUE(app.getUltraLowBufferSize());
    EXPECT_TRUE(app.getRetainSettings());
    EXPECT_FALSE(app.getPrerollEnabled());
    EXPECT_TRUE(app.getMonitorDuringPlayback());
    EXPECT_FALSE(app.getBuiltinMonitoring());
    EXPECT_FLOAT_EQ(app.getInputLevel(), 0.5f);
    EXPECT_FLOAT_EQ(app.getOutputLevel(), 0.5f);
    EXPECT_TRUE(app.getOversamplingEnabled());
    EXPECT_FALSE(app.getIsMultiInputMode());
    // These four are answered from the registered defaults: the loop above found none of them in
    // the file.
    EXPECT_EQ(store->integerForKey("settingMidiChannel"), 16);
    EXPECT_EQ(store->integerForKey("lastSelectedFavorite"), -1);
    EXPECT_FALSE(store->boolForKey("SkyplankHasBeenConnected"));
    EXPECT_TRUE(store->boolForKey("matchCab"));
}

TEST_F(AppManagerSettings, StartUpAnnouncesTheReappliedSettingsInOrder)
{
    start();
    // The whole list is compared, so an extra post or another order fails. The level name comes
    // twice, for the input and the output level. Multi-input mode is watched too but must not
    // appear, as start-up does not change it.
    EXPECT_EQ(posted, (std::vector<std::string>{"noFeedbackSettingChangedNotification",
                                                "monitorDuringPlaybackSettingChangedNotification",
                                                "monitorSettingChangedNotification",
                                                "levelSettingChangedNotification",
                                                "levelSettingChangedNotification"}));
}

TEST_F(AppManagerSettings, SettingsSurviveARestartAndComeBackIntoTheEngine)
{
    // A pointer and not a reference, because it has to move on to the second core. Between the
    // reset and the next start it points at nothing usable.
    AppManager* app = &startMonitored();
    // Each value differs from its default, such as 0.8 against 0.5 for the input, so a getter that
    // fell back to the defaults would be noticed.
    app->setInputLevel(0.8f);
    app->setOutputLevel(0.25f);
    app->setNoFeedbackMode(1);
    app->setBuiltinMonitoring(true);
    app->setOversamplingEnabled(false);
    app->setRetainSettings(false);
    app->setAutoSleep(true);
    app->setPrerollEnabled(true);
    app->setMonitorDuringPlayback(false);
    app->setBackgroundAudio(true);
    app->setUltraLowBufferSize(false);
    app->setIsMultiInputMode(true);
    // The core goes before the store it was started on is replaced.
    core.reset();
    // A new store over the same file: what a later launch reads.
    store = std::make_unique<Platform::UserDefaults>(store->file());
    app = &startMonitored();
    EXPECT_FLOAT_EQ(app->getInputLevel(), 0.8f);
    EXPECT_FLOAT_EQ(app->getOutputLevel(), 0.25f);
    EXPECT_EQ(app->getNoFeedbackMode(), 1);
    EXPECT_TRUE(app->getBuiltinMonitoring());
    EXPECT_FALSE(app->getOversamplingEnabled());
    EXPECT_FALSE(app->getRetainSettings());
    EXPECT_TRUE(app->getAutoSleep());
    EXPECT_TRUE(app->getPrerollEnabled());
    EXPECT_FALSE(app->getMonitorDuringPlayback());
    EXPECT_TRUE(app->getBackgroundAudio());
    EXPECT_FALSE(app->getUltraLowBufferSize());
    EXPECT_TRUE(app->getIsMultiInputMode());
    // The engine has them again: +12 dB in, no-feedback forced on.
    EXPECT_FLOAT_EQ(layer().inputGainDb(0), 12.0f);
    EXPECT_TRUE(monitoring->isNoFeedbackActive());
}

TEST_F(AppManagerSettings, LevelsBecomeTheEnginesGain)
{
    AppManager& app = start();
    // The start-up mute has to end before any output is measured.
    app.dspBridge().endStartupMute();
    // Index -1 empties the amp section. A distorting amp would keep the output from growing in
    // proportion to the level, and the ratio below depends on that.
    app.selectModel(-1, Section::amp, false);
    app.takeInPendingModels();
    struct Case
    {
        float level, dB;
    };
    // The gain is (level − 0.5) × 40 dB: 0.8 gives 0.3 × 40 = 12. A level above 1 is not limited,
    // so 1.25 gives 30.
    for (const Case c : {Case{0.0f, -20.0f}, {0.5f, 0.0f}, {0.8f, 12.0f}, {1.0f, 20.0f}, {1.25f, 30.0f}})
    {
        app.setInputLevel(c.level);
        EXPECT_FLOAT_EQ(layer().inputGainDb(0), c.dB) << c.level;
        // What is stored is the level, not the gain in dB.
        EXPECT_FLOAT_EQ(store->doubleForKey("levelIn"), c.level);
    }
    app.setInputLevel(0.5f);
    const float unity = outputPeak();
    ASSERT_GT(unity, 0.0f);
    app.setOutputLevel(1.0f);
    // Level 1 is +20 dB, which is ten times the amplitude at 0 dB.
    EXPECT_NEAR(outputPeak() / unity, 10.0f, 0.1f);
    EXPECT_FALSE(store->objectForKey("analogLevelIn"));
}

TEST_F(AppManagerSettings, NoFeedbackAndBuiltinMonitoringFollowTheRoute)
{
    struct Case
    {
        int mode;
        const char* input;
        bool active;
    };
    AppManager& app = startMonitored();
    // Modes 1 and 2 act with the microphone inputs listed and rest with a USB one. Mode 0 is off,
    // and so is the unknown 7, which is still kept and returned as given.
    for (const Case c : {Case{2, "USBAudio", false},
                         {2, "MicrophoneWired", true},
                         {1, "USBAudio", false},
                         {1, "MicrophoneBuiltIn", true},
                         {0, "MicrophoneWired", false},
                         {7, "MicrophoneWired", false}})
    {
        monitoring->setInputRoute(c.input);
        // Drops earlier posts, so the check below sees this call alone. Setting the same mode
        // twice in a row still posts each time.
        posted.clear();
        app.setNoFeedbackMode(c.mode);
        EXPECT_EQ(monitoring->isNoFeedbackActive(), c.active) << c.mode << " " << c.input;
        EXPECT_EQ(app.getNoFeedbackMode(), c.mode);
        EXPECT_EQ(posted, std::vector<std::string>{"noFeedbackSettingChangedNotification"});
    }
    // With this input and output the switch alone decides whether monitoring runs.
    monitoring->setInputRoute("MicrophoneBuiltIn");
    monitoring->setOutputRoute("Headphones");
    for (const bool on : {true, false})
    {
        app.setBuiltinMonitoring(on);
        EXPECT_EQ(monitoring->isMonitoring(), on);
    }
}

TEST_F(AppManagerSettings, MultiInputModeIsWrittenAndAnnouncedOnlyWhenItChanges)
{
    AppManager& app = start();
    posted.clear();
    // False is the value already in force, so nothing is posted or written. The next call really
    // changes it, and its repeat adds no second post.
    app.setIsMultiInputMode(false);
    EXPECT_TRUE(posted.empty());
    EXPECT_FALSE(Platform::UserDefaults(store->file()).objectForKey("isMultiInputMode"));
    app.setIsMultiInputMode(true);
    app.setIsMultiInputMode(true);
    EXPECT_EQ(posted, std::vector<std::string>{"multiInputModeChangedNotification"});
    EXPECT_TRUE(store->boolForKey("isMultiInputMode"));
}

TEST_F(AppManagerSettings, OversamplingGoesToTheEngine)
{
    AppManager& app = start();
    // Starts with false because the default is on, so the first pass is a real change.
    for (const bool on : {false, true})
    {
        app.setOversamplingEnabled(on);
        EXPECT_EQ(app.dspBridge().oversamplingEnabled(), on);
        EXPECT_EQ(store->boolForKey("oversampling"), on);
    }
}

TEST_F(AppManagerSettings, OfflineRigsNeitherReadNorWriteTheUsersSettings)
{
    store->set("levelOut", 0.9);
    // Puts the level into the file, as an earlier launch by the user would have done.
    store->synchronize();
    AppManager::Environment env = offlineEnvironment();
    env.withUserData = false;
    AppManager& app = start("vantorfull", std::move(env));
    // The engine stays at 0 dB while the getter still answers from the store. An ordinary start
    // would also have written levelIn, and its absence from the file shows that this one did not.
    EXPECT_FLOAT_EQ(layer().inputGainDb(0), 0.0f);
    EXPECT_FLOAT_EQ(app.getOutputLevel(), 0.9f);
    EXPECT_FALSE(Platform::UserDefaults(store->file()).objectForKey("levelIn"));
}
