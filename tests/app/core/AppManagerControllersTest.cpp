/*
 * Sends MIDI controls and footswitch presses into a running core and checks that parameters,
 * tuner, control bank and mode follow. A test sends a control, plays an audio block in which it
 * takes effect, and drains the main queue before it reads what is left to the main thread, such as
 * the lights. The learned controls come from the store, and the foot controller is reached through
 * its shared instance.
 */
#include "tests/app/core/MidiCoreFixture.h"

#include "controllers/SkyplankEngine.h"
#include "platform/base/MainQueue.h"
#include "platform/base/Notifications.h"
#include "tests/dsp/engine/RealTimeGuard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace names = Platform::Notifications;

TEST_F(CoreControllers, ABoundControlMovesItsParameterInTheAudioBlockWithoutAllocatingOrLocking)
{
    AppManager& app = startWithMidi();
    load(79, 0);
    const int bypass = app.section(Section(0)).bypassId().value;
    ASSERT_GE(bypass, 0);
    controllers->linkModelParameter({Section(0), ParamId(bypass)}, 7);
    // The bypass runs against the control: 127 gives 0 (engaged) and 0 gives 1 (bypassed). 100
    // gives 0 as well, so the control acts as a switch and is not scaled.
    for (const auto& [value, bypassed] : {std::pair{127, 0.0f}, {0, 1.0f}, {100, 0.0f}})
    {
        control(7, value);
        {
            // Only the audio block runs between the guard's start and the reading of its counts;
            // sending the control and draining the queue stay outside.
            RealTimeGuard guard;
            playBlock();
            EXPECT_EQ(guard.allocations(), 0);
            EXPECT_EQ(guard.mutexLocks(), 0);
        }
        EXPECT_FLOAT_EQ(app.section(Section(0)).value(ParamId(bypass)), bypassed) << value;
        Platform::MainQueue::main().drain();
    }
}

TEST_F(CoreControllers, LearnedCommandsSwitchTheTunerTheBankAndTheFootControllersMode)
{
    // Stored before the core starts, so the bindings are there for the first message.
    for (const auto& [key, cc] : {std::pair{"tunerLearn", 30}, {"bankUpLearn", 31}, {"bankDownLearn", 32},
                                  {"boardModeLearn", 33}})
        store->set(key, int64_t(cc));
    AppManager& app = startWithMidi();
    SkyplankEngine& footController = *SkyplankEngine::shared();
    PostedNames posted({names::Tuner::activation, names::Skyplank::modeAboutToChange});
    const auto play = [&](int cc, int value)
    {
        control(cc, value);
        playBlock();
        Platform::MainQueue::main().drain();
    };
    struct Case
    {
        int cc, value;
        bool tuner;
        int bank;
        bool programChange;
    };
    // The rows build on each other, since tuner, bank and mode carry over. A press acts once and
    // the control must return to 0 before it acts again: two separate presses of 31 take the bank
    // from 0 to 2, two of 32 take it back.
    const Case cases[] = {
        {30, 127, true, 0, false},  // fires
        {30, 127, true, 0, false},  // still held: disarmed
        {30, 0, true, 0, false},    // released: armed again
        {30, 127, false, 0, false}, // fires again
        {31, 127, false, 1, false}, {31, 0, false, 1, false}, {31, 127, false, 2, false},
        {32, 127, false, 1, false}, {32, 0, false, 1, false}, {32, 127, false, 0, false},
        {32, 0, false, 0, false},   {32, 127, false, 0, false}, // at bank 0 nothing lower
        {33, 127, false, 0, true},
    };
    for (const Case& c : cases)
    {
        play(c.cc, c.value);
        EXPECT_EQ(app.tunerManager().isActive(), c.tuner) << c.cc << " " << c.value;
        EXPECT_EQ(footController.currentControlChangeBank(), c.bank) << c.cc << " " << c.value;
        EXPECT_EQ(footController.isProgramChangeMode(), c.programChange) << c.cc << " " << c.value;
    }
    // The two presses of 30 that fire give the two tuner notifications, and 33 gives the one for
    // the mode. The held press adds none.
    EXPECT_EQ(posted.names, (std::vector<std::string>{"tunerActivationNotification", "tunerActivationNotification",
                                                       "TrelkKZModeAboutToChangeNotification"}));
}

TEST_F(CoreControllers, AFootControllerEverConnectedIsScannedForAndGetsTheStompsAfterAPreset)
{
    startWithMidi();
    EXPECT_FALSE(SkyplankEngine::shared()->isScanning()) << "a first launch does not scan";
    SkyplankEngine::shared()->setConnected(true);
    // The connection made under the first core is what makes the second one scan as soon as it
    // starts.
    core.reset();
    startWithMidi();
    SkyplankEngine& footController = *SkyplankEngine::shared();
    EXPECT_TRUE(footController.isScanning());
    footController.setConnected(true);
    load(79, 0);
    load(79, 2);
    core->enginePresetAppliedNotificationObserver();
    // Stomps 0 and 2 hold effects, 1 and 3 are empty.
    EXPECT_EQ(controllers->midiManager()->skyplankAssociationsCount(), 2);
    // A footswitch press switches its stomp in the next block; its light follows the rig.
    const int bypass = core->section(Section(0)).bypassId().value;
    // Read before the press, so the checks hold for either starting state: an engaged stomp must
    // end with bypass 1 and its light off.
    const bool wasOn = !core->section(Section(0)).isBypassed();
    EXPECT_EQ(footController.isLedOn(0), wasOn);
    EXPECT_FALSE(footController.isLedOn(1));
    footController.footswitchPressed(0);
    playBlock();
    EXPECT_FLOAT_EQ(core->section(Section(0)).value(ParamId(bypass)), wasOn ? 1.0f : 0.0f);
    // The parameter has already changed in the block; the light is read only after the main queue
    // has run.
    Platform::MainQueue::main().drain();
    EXPECT_EQ(footController.isLedOn(0), !wasOn);
}
