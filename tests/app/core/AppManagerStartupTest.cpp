/*
 * Checks the life of a core from start to teardown: the order of its steps, the rig each edition
 * opens with, and the conversion of older user files. Logging classes replace the multitrack
 * engine, the inter-app audio, the controllers and one engine part, and they write their calls and
 * their destruction into one list. The core reports each step's name to the same list, so the
 * order across separate objects can be compared in one go. Other tests start plain offline cores
 * and look at the resulting sections, delegates and files.
 */
#include "tests/app/core/CoreFixture.h"

#include "app/core/DefaultRig.h"
#include "dsp/engine/ModelFactories.h"
#include "platform/base/FileUtilities.h"
#include "platform/services/AppFolders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Log = std::vector<std::string>;

// Stand-ins that write what is asked of them, and their end, into one log.
struct LoggingStudio final : StudioEngine
{
    explicit LoggingStudio(Log& l) : log(l) {}
    ~LoggingStudio() override { log.push_back("~studio"); }
    void setup() override { log.push_back("studio.setup"); }
    void prepare(double rate, int block, int in, int out) override
    {
        // The rate is cut to a whole number to keep the entry short: 48000.0, 256, 8 and 2 give
        // "studio.prepare 48000 256 8 2".
        log.push_back("studio.prepare " + std::to_string(int(rate)) + " " + std::to_string(block) + " " +
                      std::to_string(in) + " " + std::to_string(out));
    }
    // With no project and nothing playing, the remaining answers can stay at zero or false.
    bool hasProject() override { return false; }
    void processBlock(float* const*, int, float* const*, int, int, int) override {}
    bool isPlaying() override { return false; }
    void setBpm(float) override {}
    bool isFreezing() override { return false; }
    int64_t position() override { return 0; }
    int64_t preRollElapsed() override { return 0; }
    bool hasPreRollCountdown() override { return false; }
    double preRollElapsedBeats() override { return 0.0; }
    double positionInBeats() override { return 0.0; }
    Log& log;
};

// One object serves both the inter-app and the Audiobus set-up, so there are two set-up entries
// but a single one for its end.
struct LoggingInterApp final : InterAppAudio
{
    explicit LoggingInterApp(Log& l) : log(l) {}
    ~LoggingInterApp() override { log.push_back("~audiobus"); }
    void setupInterAppAudio(AudioIOBase&) override { log.push_back("interApp.setup"); }
    void setupAudiobus(AudioIOBase&) override { log.push_back("audiobus.setup"); }
    Log& log;
};

// Overrides the set-up calls to log them and inherits idle behaviour for the rest.
struct LoggingControllers final : IdleControllers
{
    explicit LoggingControllers(Log& l) : log(l) {}
    ~LoggingControllers() override { log.push_back("~midiBinding"); }
    void setupMIDI(DspBridgeDelegateWrapper&, MidiBindingDelegate&, const SectionSource&) override
    {
        log.push_back("controllers.midi");
    }
    void setupAccelerometer() override { log.push_back("controllers.accelerometer"); }
    void setupSkyplank() override { log.push_back("controllers.skyplank"); }
    void setupMIDISettings() override { log.push_back("controllers.midiSettings"); }
    void setupCalibration(DspBridge&) override { log.push_back("controllers.calibration"); }
    void setupDornBoxIntegration(QN::ZRB::TK::TunerManager&) override { log.push_back("controllers.dornBox"); }
    // Lights asked for before the MIDI manager exists (the default rig's settings) must be tolerated.
    void updateStompModeLed(ParameterRef) override { ++lights; }
    Log& log;
    // Counted apart from the log, which the step test compares entry by entry.
    int lights = 0;
};

// The engine part whose end shows when the rig engine goes.
struct LoggingMonitoring final : RigParts::MonitoringPart
{
    explicit LoggingMonitoring(Log& l) : log(l) {}
    ~LoggingMonitoring() override { log.push_back("~dspBridge"); }
    void setInputRoute(const std::string&) override {}
    void setOutputRoute(const std::string&) override {}
    void setInterAppConnected(bool) override {}
    void setAudiobusConnected(bool) override {}
    // Fixed answers: the routes and connections reported above have no effect on them.
    bool isMonitoring() const override { return true; }
    bool isNoFeedbackActive() const override { return false; }
    void applyNoFeedback(float* const*, int) override {}
    Log& log;
};

struct AppManagerStartup : CoreTest
{
    Log log;
};
} // namespace

TEST_F(AppManagerStartup, RunsItsStepsInOrderAndTearsDownInReverse)
{
    AppManager::Environment env = offlineEnvironment();
    env.studio = std::make_unique<LoggingStudio>(log);
    env.interApp = std::make_unique<LoggingInterApp>(log);
    auto controllers = std::make_unique<LoggingControllers>(log);
    env.controllers = std::move(controllers);
    env.rigParts.monitoring = std::make_unique<LoggingMonitoring>(log);
    // The step comes as a string_view. emplace_back builds an owned string from it, so the entry
    // does not depend on the view's characters staying alive; push_back would not accept a view.
    env.stepStarted = [&](std::string_view step) { log.emplace_back(step); };
    start("vantorfull", std::move(env));
    // Destroys the parts now, so their ends are in the log before it is compared.
    core.reset();
    // A step's name comes before the calls it makes, as in "setupMIDI" followed by
    // "controllers.midi". Names that stand alone belong to steps that call none of the logging
    // classes. The default preset is loaded before the MIDI set-up, so loading it must not need
    // the controllers to be ready. The multitrack engine is set up before it is prepared, and the
    // audio starts only when everything else is done.
    const Log expected = {
        "setupGearCodes", "setupPresets", "setupSharedTables", "setupDspBridge", "setupInterAppAudio",
        "interApp.setup", "setupAudiobus", "audiobus.setup", "setupInputFilter", "setupDefaultPreset",
        "setupMIDI", "controllers.midi", "setupDaw", "studio.setup", "studio.prepare 48000 256 8 2",
        "setupAccelerometer", "controllers.accelerometer", "setupDefaultUserSettings", "setupSkyplank",
        "controllers.skyplank", "setupMIDISettings", "controllers.midiSettings", "setupLooper", "setupTuners",
        "setupMetronomes", "setupPlayers", "setupCalibrationAndFeedKill", "controllers.calibration",
        "setupDornBoxIntegration", "controllers.dornBox", "convertOldUserPresets", "convertOldUserFavorites",
        "startAudio",
        // Teardown: the Audiobus connection, the MIDI binding, the engine, the multitrack engine.
        "~audiobus", "~midiBinding", "~dspBridge", "~studio"};
    EXPECT_EQ(log, expected);
}

TEST_F(AppManagerStartup, StartsTheAudioLastAndServesTheRigFromThen)
{
    AppManager& app = start();
    EXPECT_TRUE(app.dspBridge().audioIO().isRunning());
    // The presets manager is shared and outlives the core. The core registers itself there and has
    // to withdraw when it goes, or the manager would be left with a pointer to a destroyed object.
    EXPECT_EQ(PresetsManager::shared()->presetsDelegate(), &app);
    // The offline layer has no audio graph: no load to show.
    EXPECT_EQ(app.cpuUsage(), 0.0f);
    EXPECT_EQ(app.purchaseCodeForModel(2, RigSection::amp), "lead");
    EXPECT_EQ(app.section(Section::amp).model().index, 2);
    core.reset();
    EXPECT_EQ(PresetsManager::shared()->presetsDelegate(), nullptr);
}

TEST_F(AppManagerStartup, EachEditionComesUpWithItsDefaultRig)
{
    struct Case
    {
        const char* edition;
        int amp;
        int effects[6]; // sections 0, 1, 2, 3, 6, 7
        bool cabinet, inputFilter;
    };
    const int e = Models::emptyEffectIndex;
    // A word in the edition's name picks the rig, while "pad", "free" and "full" make no
    // difference to it. Acoustic editions have neither a cabinet nor the input filter, except that
    // "quillom" in the name brings the filter back: "vantoracousticquillom" keeps amp 27 and has
    // no cabinet, but has the filter on.
    const Case cases[] = {
        {"vantorfull", 2, {e, e, e, e, e, e}, true, true},
        {"vantorle", 2, {e, e, e, e, e, e}, true, true},
        {"vantorfree", 2, {e, e, e, e, e, e}, true, true},
        {"vantorpadfull", 2, {e, e, e, e, e, e}, true, true},
        {"vantorpadfree", 2, {e, e, e, e, e, e}, true, true},
        {"vantorcalderfull", 9, {e, e, e, e, e, e}, true, true},
        {"vantorcalderfree", 9, {e, e, e, e, e, e}, true, true},
        {"vantorcalderpadfull", 9, {e, e, e, e, e, e}, true, true},
        {"vantorcalderpadfree", 9, {e, e, e, e, e, e}, true, true},
        {"vantorvarrofull", 10, {e, e, e, e, e, e}, true, true},
        {"vantorvarropadfull", 10, {e, e, e, e, e, e}, true, true},
        {"vantoroskelquillomfull", 14, {e, e, e, e, e, e}, true, true},
        {"vantoroskelquillompadfull", 14, {e, e, e, e, e, e}, true, true},
        {"vantortamberfull", 18, {e, e, e, e, e, e}, true, true},
        {"vantortamberpadfull", 18, {e, e, e, e, e, e}, true, true},
        {"vantoracousticfull", 27, {e, e, e, e, e, e}, false, false},
        {"vantoracousticfree", 27, {e, e, e, e, e, e}, false, false},
        {"vantorhaldenwexleyfull", 31, {10, 53, 54, e, 55, 56}, true, true},
        // Two edition words: the first in the fixed order decides.
        {"vantorhaldencalder", 9, {e, e, e, e, e, e}, true, true},
        {"vantoracousticquillom", 27, {e, e, e, e, e, e}, false, true},
    };
    for (const Case& c : cases)
    {
        AppManager& app = start(c.edition);
        // A model the catalogue does not build yet leaves its section empty.
        const int amp = Models::ampModelEntry(c.amp).isBuilt() ? c.amp : -1;
        EXPECT_EQ(app.section(Section::amp).model().index, amp) << c.edition;
        // Turns a column of the table into a section number. Sections 4 and 5 are the amp and the
        // cabinet, which have columns of their own, so column 4 stands for section 6.
        const int sections[6] = {0, 1, 2, 3, 6, 7};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(app.section(Section(sections[i])).model().index, c.effects[i])
                << c.edition << " " << sections[i];
        // The cabinet is checked by asking the engine whether a model is loaded; null means none.
        EXPECT_EQ(app.dspBridge().modelInSection(RigSection::cab) != nullptr, c.cabinet) << c.edition;
        EXPECT_EQ(static_cast<const OfflineAudioIO&>(app.dspBridge().audioIO()).isInputFilterEnabled(),
                  c.inputFilter)
            << c.edition;
        // Ends one edition's core before the next starts, as the shared presets manager has a
        // single delegate.
        core.reset();
    }
}

TEST_F(AppManagerStartup, TheHaldenRigIsDialledInBeforeAnyControllerExists)
{
    AppManager::Environment env = offlineEnvironment();
    auto controllers = std::make_unique<LoggingControllers>(log);
    // Taken before the pointer is moved into the environment: ownership changes but the object
    // stays where it is, so the counter can still be read while the core lives.
    LoggingControllers& lights = *controllers;
    env.controllers = std::move(controllers);
    AppManager& app = start("vantorhaldenwexleyfull", std::move(env));
    // Each setting of the default rig asks for a light once, although the MIDI set-up comes later.
    // The second check fixes the number itself, so a setting added to or lost from the rig is
    // noticed too.
    EXPECT_EQ(lights.lights, int(DefaultRig::forEdition(app.edition()).settings.size()));
    EXPECT_EQ(lights.lights, 27);
    // Effects 53 and 55 switched off, the others on.
    for (const auto& [section, bypassed] :
         {std::pair{0, false}, {1, true}, {2, false}, {6, true}, {7, false}})
        EXPECT_EQ(app.section(Section(section)).isBypassed(), bypassed) << section;
    EXPECT_FLOAT_EQ(app.section(Section(0)).value(ParamId(0)), 0.15f);
    EXPECT_FLOAT_EQ(app.section(Section(7)).value(ParamId(3)), 0.85f);
    // If the catalogue does not build amp 31, the section stays empty and has no values to
    // compare.
    if (Models::ampModelEntry(31).isBuilt())
    {
        EXPECT_FLOAT_EQ(app.section(Section::amp).value(ParamId(18)), 2.0f); // the red channel
        EXPECT_FLOAT_EQ(app.section(Section::amp).value(ParamId(14)), 0.91f);
    }
}

TEST_F(AppManagerStartup, WithoutTheDefaultRigEverySectionStartsEmpty)
{
    AppManager::Environment env = offlineEnvironment();
    env.loadDefaultRig = false;
    AppManager& app = start("vantorfull", std::move(env));
    // Goes through all sections, the amp and the cabinet included; -1 is the index of a section
    // with nothing loaded.
    for (int s = 0; s < RigSection::count; ++s)
        EXPECT_EQ(app.section(Section(s)).model().index, -1) << s;
}

TEST_F(AppManagerStartup, OlderUserDataIsConvertedOnceUnderTheEditionsName)
{
    const Platform::AppFolders folders = Platform::currentAppFolders();
    // The folders must exist before the old files can be written into them.
    std::filesystem::create_directories(folders.documents);
    std::filesystem::create_directories(folders.applicationSupport);
    const auto old = [&](const std::string& folder, const std::string& name)
    { return folder + "/" + name + ".xml"; };
    // The pass without user data has to come first. It expects no backups, and those made by the
    // converting pass would still be there. The files are written again on each pass.
    for (const bool withUserData : {false, true})
    {
        for (const char* name : {"Vantor Tamber presets", "Vantor Calder presets"})
            ASSERT_TRUE(writeStringToFile("<presets/>", old(folders.documents, name)));
        ASSERT_TRUE(writeStringToFile("<favorites/>", old(folders.applicationSupport, "favorites")));
        AppManager::Environment env = offlineEnvironment();
        env.withUserData = withUserData;
        // Both words: the conversion looks for "tamber" first, the default rig for "calder".
        AppManager& app = start("vantortambercalderfull", std::move(env));
        // The conversions may still be running when start returns, so the folders are looked at
        // only after this.
        app.waitForConversions();
        // With user data the old Tamber file gives way to a copy ending in _backup, which leaves
        // nothing under the old name to convert again. The Calder file stays in both passes,
        // because only the first matching word counts.
        EXPECT_EQ(std::filesystem::exists(old(folders.documents, "Vantor Tamber presets")), !withUserData);
        EXPECT_EQ(std::filesystem::exists(old(folders.documents, "Vantor Tamber presets_backup")),
                  withUserData);
        EXPECT_TRUE(std::filesystem::exists(old(folders.documents, "Vantor Calder presets")));
        // The backup of the favorites appears in the documents folder, although the old file was
        // in application support.
        EXPECT_EQ(std::filesystem::exists(old(folders.documents, "favorites_backup")), withUserData);
        // Amp 9 is the Calder rig's, so the same name gives "tamber" for the files and "calder"
        // for the rig.
        EXPECT_EQ(DefaultRig::forEdition(app.edition()).models.at(RigSection::amp), 9);
        core.reset();
    }
}
