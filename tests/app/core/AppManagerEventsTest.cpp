/*
 * Checks how the core reacts to events from outside: MIDI updates, tilt readings, newly loaded
 * models, applied presets and mode changes of the foot controller. Recording controllers stand in
 * for the real ones and note each link, light and refresh the core asks for, while the fixture's
 * observers collect the notifications it posts. Most tests walk a table of cases, and clear the
 * recordings before each action so that a case sees its own effects only. Audio-thread paths run
 * under a guard that counts allocations and locks, and their lights appear once the main queue is
 * drained.
 */
#include "tests/app/core/RecordingControllers.h"

#include "platform/base/MainQueue.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "tests/dsp/engine/RealTimeGuard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace names = Platform::Notifications;

namespace
{
// An accelerometer the test moves by hand.
struct ScriptedMotion final : Motion
{
    void setUpdateInterval(double seconds) override { interval = seconds; }
    // Keeps the handler and delivers nothing by itself; a reading arrives when the test calls the
    // handler. Each call is counted, so a needless second start shows up.
    void startAccelerometerUpdates(std::function<void(const Reading&)> h) override
    {
        handler = std::move(h);
        ++starts;
    }
    void stopAccelerometerUpdates() override
    {
        // Dropping the handler lets a test tell a stopped source from a running one.
        handler = nullptr;
        ++stops;
    }
    std::optional<Idiom> idiom() const override { return kind; }
    std::function<void(const Reading&)> handler;
    int starts = 0, stops = 0;
    double interval = 0.0;
    std::optional<Idiom> kind;
};

struct CoreEvents : RecordedCoreTest
{
    void SetUp() override
    {
        RecordedCoreTest::SetUp();
        // Work queued before this test runs now, ahead of the observers, so that its notifications
        // are not counted as this test's.
        Platform::MainQueue::main().drain();
        for (const Platform::NotificationName name :
             {names::Core::modelChanged, names::Core::presetLoaded, names::Core::wahTiltChanged})
            tokens.push_back(Platform::NotificationCenter::shared().addObserver(
                name,
                [this](const Platform::Notification& n)
                {
                    posted.emplace_back(n.name.text());
                    // One handler serves all three names; a tilt is noted only when the
                    // notification carries one.
                    if (const auto v = n.userInfo.get(names::Core::tiltValue)) tilts.push_back(*v);
                }));
    }
    void TearDown() override
    {
        // The handlers capture this, so they are removed while the fixture still exists, and
        // before the base tears down.
        for (int token : tokens)
            Platform::NotificationCenter::shared().removeObserver(token);
        RecordedCoreTest::TearDown();
    }
    // Starts a core with recording controllers and a scripted motion source. The raw pointers are
    // taken before ownership moves into the environment, so they are valid only as long as the new
    // owner keeps the objects.
    AppManager& startWithMotion()
    {
        AppManager::Environment env = offlineEnvironment();
        auto recording = std::make_unique<RecordingControllers>();
        controllers = recording.get();
        env.controllers = std::move(recording);
        auto scripted = std::make_unique<ScriptedMotion>();
        motion = scripted.get();
        env.motion = std::move(scripted);
        return start("vantorfull", std::move(env));
    }
    std::vector<int> tokens;
    std::vector<std::string> posted;
    std::vector<double> tilts;
    ScriptedMotion* motion = nullptr;
};
} // namespace

// Effect 79: bypass 5, switch 4, continuous 0.
TEST_F(CoreEvents, AMidiUpdateSetsTheParameterOnTheAudioThreadWithoutAllocatingOrLocking)
{
    AppManager& app = startRecorded();
    // The guard counts every thread's allocations: the start-up's conversions end first.
    app.waitForConversions();
    load(79, 2);
    // The cases below name parameters by number, so the model's layout is asserted first: a
    // changed model stops the test here and does not produce misleading failures.
    ASSERT_EQ(app.section(Section(2)).bypassId().value, 5);
    ASSERT_TRUE(app.section(Section(2)).isSwitch(ParamId(4)));
    ASSERT_FALSE(app.section(Section(2)).isSwitch(ParamId(0)));
    struct Case
    {
        int cc, parameter;
        float value, set;
        bool dornBox;
    };
    // Switches turn at more than 0.5: 0.5 leaves parameter 4 at 0 and 0.51 sets 1, while bypass 5
    // is reversed, 0.5 giving 1 and 0.51 giving 0. With the interface connected, controls 64 and
    // 12 put the scaled value into a continuous parameter, while 20 passes 0.2 unchanged. Control
    // 65 leaves the switch at 0, although a scaled 0.9 would turn it on.
    const Case cases[] = {
        {7, 5, 0.5f, 1.0f, false},  {7, 5, 0.51f, 0.0f, false}, {7, 4, 0.5f, 0.0f, false},
        {7, 4, 0.51f, 1.0f, false}, {7, 0, 0.3f, 0.3f, false},  {64, 0, 0.2f, 0.9f, true},
        {12, 0, 0.2f, 0.9f, true},  {20, 0, 0.2f, 0.2f, true},  {64, 0, 0.25f, 0.25f, false},
        {65, 4, 0.4f, 0.0f, true},  {13, 5, 0.7f, 0.0f, true},
    };
    // Differs from each raw value in the table, so a parameter that reads 0.9 can only have been
    // scaled.
    controllers->scaledValue = 0.9f;
    for (const Case& c : cases)
    {
        controllers->dornBoxConnected = c.dornBox;
        controllers->footLights.clear();
        {
            RealTimeGuard guard;
            app.handleMidiDspParameterUpdate(c.cc, {Section(2), ParamId(c.parameter)}, c.value);
            EXPECT_EQ(guard.allocations(), 0) << c.cc << " " << c.parameter;
            EXPECT_EQ(guard.mutexLocks(), 0) << c.cc << " " << c.parameter;
        }
        EXPECT_FLOAT_EQ(app.section(Section(2)).value(ParamId(c.parameter)), c.set)
            << c.cc << " " << c.parameter << " " << c.value;
        EXPECT_TRUE(controllers->footLights.empty()) << "the lights wait for the main thread";
        Platform::MainQueue::main().drain();
        // The pair is parameter, then section; one light update per change, with the section
        // loaded above.
        EXPECT_EQ(controllers->footLights, (std::vector<std::pair<int, int>>{{c.parameter, 2}}));
    }
}

TEST_F(CoreEvents, TheInterfaceRelaysRunOnTheAudioThreadWithoutAllocatingOrLocking)
{
    AppManager& app = startRecorded();
    app.waitForConversions();
    // 0xF0 and 0xF7 are the MIDI bytes that open and close a system exclusive message; the relay
    // must pass all four bytes, framing included.
    const unsigned char message[] = {0xF0, 0x7D, 0x01, 0xF7};
    {
        RealTimeGuard guard;
        app.midiControlChangeNotificationObserver(20, 127);
        app.midiControlChangeNotificationObserver(64, 3);
        app.midiSysexNotificationObserver(message, 4);
        EXPECT_EQ(guard.allocations(), 0);
        EXPECT_EQ(guard.mutexLocks(), 0);
    }
    // Asserted, not just expected, because the next lines read two entries by index.
    ASSERT_EQ(controllers->controlChanges, 2u);
    EXPECT_EQ(controllers->relayed[0], (std::pair{20, 127}));
    EXPECT_EQ(controllers->relayed[1], (std::pair{64, 3}));
    EXPECT_EQ(controllers->sysexSize, 4);
    EXPECT_EQ(controllers->sysexFirst, 0xF0);
}

// The sign is ignored and the size is held between 0.1 and 0.6, then value = 1 - (size - 0.1) /
// 0.5. For -0.35 that is 1 - 0.25 / 0.5 = 0.5. Beyond the limits the value stays at 1 or 0, as
// -3.0 shows.
TEST(TiltValue, FallsFromOneToZeroBetweenATenthAndSixTenthsOfAG)
{
    struct Case
    {
        double component;
        float value;
    };
    for (const Case c : {Case{0.0, 1.0f},
                         {0.05, 1.0f},
                         {-0.05, 1.0f},
                         {0.1, 1.0f},
                         {-0.1, 1.0f},
                         {0.2, 0.8f},
                         {0.35, 0.5f},
                         {-0.35, 0.5f},
                         {0.6, 0.0f},
                         {-0.6, 0.0f},
                         {0.9, 0.0f},
                         {-3.0, 0.0f}})
        EXPECT_NEAR(AppManager::tiltValue(c.component), c.value, 1e-6f) << c.component;
}

TEST_F(CoreEvents, TiltReadingsRunOnlyWhileTheEngineAsksAndEachIsAnnounced)
{
    AppManager& app = startWithMotion();
    // An interval in seconds: 0.04 asks for 25 readings a second.
    EXPECT_DOUBLE_EQ(motion->interval, 0.04);
    auto& centre = Platform::NotificationCenter::shared();
    const auto status = [&](bool on)
    {
        centre.post(names::Engine::accelerometerChanged,
                    Platform::NotificationInfo().set(names::Engine::accelerometerStatus, on));
    };
    status(false);
    EXPECT_EQ(motion->stops, 0) << "off while off changes nothing";
    status(true);
    // A repeated "on" must not start the source a second time, so the count below stays at 1.
    status(true);
    EXPECT_EQ(motion->starts, 1);
    EXPECT_TRUE(app.isAccelerometerOn());
    struct Case
    {
        std::optional<Motion::Idiom> idiom;
        double x, y;
        double tilt;
    };
    // The two axes are given different values to show which one is used. A phone takes y and a
    // tablet takes x, 0.35 giving 0.5 in both, where the other axis with 0.6 would give 0. An
    // unknown device is treated like a phone: y = -0.1 gives 1.
    for (const Case& c : {Case{Motion::Idiom::phone, 0.6, 0.35, 0.5},
                          {Motion::Idiom::tablet, 0.35, 0.6, 0.5},
                          {std::nullopt, 0.6, -0.1, 1.0}})
    {
        motion->kind = c.idiom;
        tilts.clear();
        // Calling an empty std::function throws, so a source that was never started must end the
        // test here.
        ASSERT_TRUE(motion->handler);
        motion->handler({c.x, c.y, 0.0});
        // Nothing is drained in between, so the announcement has to come out during the handler
        // call itself.
        ASSERT_EQ(tilts.size(), 1u);
        EXPECT_NEAR(tilts[0], c.tilt, 1e-6);
    }
    // A status without its key reads as off.
    centre.post(names::Engine::accelerometerChanged);
    // The only stop so far: the "off" sent at the beginning, with nothing running, did not reach
    // the source.
    EXPECT_EQ(motion->stops, 1);
    EXPECT_FALSE(app.isAccelerometerOn());
}

TEST_F(CoreEvents, ANewModelTakesOverTheOldModelsBypassControl)
{
    AppManager& app = startRecorded();
    load(79, 2);
    const int oldBypass = app.section(Section(2)).bypassId().value;
    struct Case
    {
        int boundParameter; // of the old model, bound to control 30
        int nextEffect;
        bool carried;
    };
    // Control 30 moves on only when it was bound to the old model's bypass and the new model is a
    // real effect. Bound to parameter 0, or followed by the empty effect, it is not linked.
    for (const Case c :
         {Case{oldBypass, 69, true}, {0, 74, false}, {oldBypass, Models::emptyEffectIndex, false}})
    {
        controllers->associations = {{"", {Section(2), ParamId(c.boundParameter)}, 30}};
        controllers->linked.clear();
        // Loading a model posts a notification too, so what the set-up loads posted is dropped
        // before the load under test.
        posted.clear();
        load(c.nextEffect, 2);
        EXPECT_EQ(posted, std::vector<std::string>{"modelChangedNotification"}) << c.nextEffect;
        // The bypass id is read from the new model after the load, since it need not be the number
        // the old model used.
        const std::vector<std::array<int, 3>> expected =
            c.carried ? std::vector<std::array<int, 3>>{{app.section(Section(2)).bypassId().value, 2, 30}}
                      : std::vector<std::array<int, 3>>{};
        EXPECT_EQ(controllers->linked, expected) << c.nextEffect;
        load(79, 2);
    }
}

TEST_F(CoreEvents, AnAppliedPresetIsAnnouncedAndTheInterfaceLightsFollow)
{
    startRecorded();
    // Starting up may refresh the lights as well, so only the difference counts.
    const int before = controllers->boxRefreshes;
    core->enginePresetAppliedNotificationObserver();
    EXPECT_EQ(posted, std::vector<std::string>{"presetLoadedNotification"});
    EXPECT_EQ(controllers->boxRefreshes, before + 1);
}

namespace
{
using Links = std::vector<std::array<int, 3>>; // parameter, section, control
constexpr int wah = 4;           // a pedal model: its pedal is parameter 0
constexpr int plainEffect = 69;  // no pedal
constexpr int empty = Models::emptyEffectIndex;
} // namespace

TEST_F(CoreEvents, ANewModelGetsTheInterfacesDefaultControlOnlyWhereNothingIsBound)
{
    AppManager& app = startRecorded();
    load(wah, 1);
    ASSERT_EQ(app.section(Section(1)).pedalId().value, 0);
    load(plainEffect, 2);
    ASSERT_EQ(app.section(Section(2)).pedalId().value, -1);
    const int wahBypass = app.section(Section(1)).bypassId().value;
    const int bypass = app.section(Section(2)).bypassId().value;
    struct Case
    {
        const char* what;
        int section, effect;
        std::vector<MidiAssociation> bound; // before the selection
        bool connected;
        Links links;
    };
    // A free stomp gets control 20 plus its section, so section 2 gets 22. A pedal model gets 11
    // for the pedal and 26 for its bypass, whatever its stomp. If one needed control is taken
    // nothing is linked, not even the free pedal control, and a carried bypass control (30) takes
    // the place of the default.
    const Case cases[] = {
        {"a free stomp control", 2, plainEffect, {}, true, {{bypass, 2, 22}}},
        {"the interface absent", 2, plainEffect, {}, false, {}},
        {"its control taken elsewhere", 2, plainEffect, {{"", {Section(0), ParamId(0)}, 22}}, true, {}},
        {"the old bypass control carried",
         2,
         plainEffect,
         {{"", {Section(2), ParamId(bypass)}, 30}},
         true,
         {{bypass, 2, 30}}},
        {"a pedal: pedal and switch", 1, wah, {}, true, {{0, 1, 11}, {wahBypass, 1, 26}}},
        {"a pedal with the switch control taken", 1, wah, {{"", {Section(3), ParamId(0)}, 26}}, true, {}},
        {"a post effect without a pedal", 6, plainEffect, {}, true, {}},
        {"the empty effect", 2, empty, {}, true, {}},
    };
    for (const Case& c : cases)
    {
        // The starting model goes in with the interface disconnected and the record is cleared
        // afterwards, so the links compared below come from the second load alone.
        controllers->dornBoxConnected = false;
        // Section 1 starts with the pedal model and the others with the plain effect, so that the
        // bypass ids read above fit the model being replaced.
        load(c.section == 1 ? wah : plainEffect, c.section);
        controllers->dornBoxConnected = c.connected;
        controllers->associations = c.bound;
        controllers->linked.clear();
        load(c.effect, c.section);
        EXPECT_EQ(controllers->linked, c.links) << c.what;
    }
}

TEST_F(CoreEvents, AnAppliedPresetBindsTheInterfaceToTheRigOnlyWhenNothingIsBound)
{
    AppManager& app = startRecorded();
    for (const auto& [section, effect] : {std::pair{0, plainEffect}, {1, wah}, {2, empty}, {3, plainEffect}})
        load(effect, section);
    // No section from the amp on has a pedal, which leaves the one in section 1 as the only
    // candidate for control 11.
    for (int s = RigSection::amp; s < RigSection::count; ++s)
        ASSERT_EQ(app.section(Section(s)).pedalId().value, -1) << s;
    // Sections 0 and 3 hold the same effect, so this one id serves both in the expected links.
    const int bypass = app.section(Section(0)).bypassId().value,
              wahBypass = app.section(Section(1)).bypassId().value;
    struct Case
    {
        bool connected;
        std::vector<MidiAssociation> bound;
        Links links;
        int refreshes;
    };
    // The comparison includes order: the plain stomps first, then the pedal and its switch.
    // Section 2 is empty and gets nothing. A single binding, even in section 7, prevents all
    // links, yet the connected interface still causes the second refresh.
    const Case cases[] = {
        {true, {}, {{bypass, 0, 20}, {bypass, 3, 23}, {0, 1, 11}, {wahBypass, 1, 26}}, 2},
        {true, {{"", {Section(7), ParamId(3)}, 90}}, {}, 2},
        {false, {}, {}, 1},
    };
    for (const Case& c : cases)
    {
        controllers->dornBoxConnected = c.connected;
        controllers->associations = c.bound;
        controllers->linked.clear();
        controllers->refreshes = 0;
        const int lights = controllers->boxRefreshes;
        posted.clear();
        app.enginePresetAppliedNotificationObserver();
        EXPECT_EQ(posted, std::vector<std::string>{"presetLoadedNotification"});
        EXPECT_EQ(controllers->linked, c.links) << c.connected << c.bound.size();
        EXPECT_EQ(controllers->refreshes, c.refreshes) << c.connected << c.bound.size();
        EXPECT_EQ(controllers->boxRefreshes, lights + 1);
    }
}

TEST_F(CoreEvents, TheFootControllersFootswitchesGoToTheStompsOnlyWhenItHasNoBindings)
{
    AppManager& app = startRecorded();
    const Links everyStomp = {{0, empty, 0}, {1, empty, 0}, {2, empty, 0}, {3, empty, 0}};
    struct Case
    {
        const char* event;
        bool everConnected, programChangeMode;
        int footBindings;
        Links autolinked; // section, model to skip, offset
    };
    // The footswitches are handed out only if the controller has ever been connected, has no
    // bindings and is not, or will no longer be, in program change mode. The mode notification
    // comes before the change, so programChangeMode is the mode being left: true means leaving it,
    // false means entering it.
    const Case cases[] = {
        {"preset", true, false, 0, everyStomp},
        {"preset", true, true, 0, {}},
        {"preset", true, false, 1, {}},
        {"preset", false, false, 0, {}},
        {"leaving program change", true, true, 0, everyStomp},
        {"leaving program change", true, true, 2, {}},
        {"entering program change", true, false, 0, {}},
    };
    for (const Case& c : cases)
    {
        controllers->footControllerConnected = c.everConnected;
        controllers->programChangeMode = c.programChangeMode;
        controllers->footAssociations = c.footBindings;
        controllers->autolinked.clear();
        // The std::string makes this a comparison of text; two const char pointers would compare
        // addresses.
        if (std::string(c.event) == "preset")
            app.enginePresetAppliedNotificationObserver();
        else
            Platform::NotificationCenter::shared().post(names::Skyplank::modeAboutToChange);
        EXPECT_EQ(controllers->autolinked, c.autolinked)
            << c.event << c.everConnected << c.programChangeMode << c.footBindings;
    }
}

TEST_F(CoreEvents, ANewEffectAsksForItsFootswitchWhateverTheOtherBindings)
{
    startRecorded();
    Platform::MainQueue::main().drain(); // the default rig's reports
    controllers->footControllerConnected = true;
    // Three existing bindings would stop the hand-out after a preset, but must not stop the
    // request for a single section.
    controllers->footAssociations = 3;
    struct Case
    {
        int model, section;
        Links autolinked;
    };
    // The request names just the loaded section and is made for the empty effect and for a post
    // section too. The amp gets none.
    for (const Case& c : {Case{plainEffect, 2, {{2, empty, 0}}},
                          {plainEffect, 7, {{7, empty, 0}}},
                          {empty, 3, {{3, empty, 0}}},
                          {0, RigSection::amp, {}}})
    {
        controllers->autolinked.clear();
        load(c.model, c.section);
        EXPECT_EQ(controllers->autolinked, c.autolinked) << c.section;
    }
}
