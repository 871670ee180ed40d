/*
 * Drives a MidiManager against a fake MIDI system, a rig of plain values and a settings file of
 * the test's own, then reads the outcome from the binding, the foot controller, the store or the
 * notifications. The fixture joins manager, binding and foot controller, so a test acts on one of
 * them and checks another. Program changes go from played bytes through dispatchQueuedMessages to
 * the main queue, and reach the observer once that queue is drained. The notification centre and
 * the main queue are shared by the whole process, so observers are removed and leftovers drained
 * to keep tests apart.
 */
#include "controllers/MidiManager.h"

#include "app/storage/PresetsManager.h"
#include "controllers/SkyplankEngine.h"
#include "platform/base/MainQueue.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "platform/services/MidiSystem.h"
#include "platform/services/UserDefaults.h"
#include "tests/controllers/FakeMidi.h"
#include "tests/controllers/RigStandIn.h"
#include "tests/platform/TestFolder.h"

#include <gtest/gtest.h>
#include <juce_audio_devices/juce_audio_devices.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <variant>
#include <vector>

namespace names = Platform::Notifications;

namespace
{
// Fixture whose parts refer to one another without owning: the binding is given the address of
// midi, and the manager references to binding and store. They are built in that order and let go
// in reverse; midi and rig are declared first and so outlive the pointers below them.
struct Manager : TestFolder
{
    void SetUp() override
    {
        // The base goes first because path() is asked for a file in the test's folder right after.
        TestFolder::SetUp();
        store = std::make_unique<Platform::UserDefaults>(path("defaults.xml"));
        binding = std::make_unique<MidiBinding>(200, &midi);
        manager = std::make_unique<MidiManager>(*binding, *store);
        manager->setSectionSource(&rig);
        // create() hands back a reference, and the fixture keeps a plain pointer that it does not
        // delete.
        footController = &SkyplankEngine::create(*store);
        footController->setFootswitchListener(manager.get());
        // The manager gets a callable instead of the pointer itself; the lambda reads the field at
        // the time of the call.
        manager->setFootController([this] { return footController; });
    }
    void TearDown() override
    {
        // The engine is not destroyed here, so its listener is cleared before the manager goes;
        // otherwise it would keep a pointer to a dead object.
        footController->setFootswitchListener(nullptr);
        // The manager was built on a reference to the binding and has to go before it.
        manager.reset();
        binding.reset();
        TestFolder::TearDown();
    }
    FakeMidi midi;
    RigStandIn rig;
    std::unique_ptr<Platform::UserDefaults> store;
    std::unique_ptr<MidiBinding> binding;
    std::unique_ptr<MidiManager> manager;
    SkyplankEngine* footController = nullptr;
};
} // namespace

// Five links leave three associations: the third replaces the control of the first (30 becomes 32)
// and the fifth has no parameter to bind. The replaced entry keeps its place in the list, so p5s2
// still comes before p0s2.
TEST_F(Manager, ALinkReplacesTheControlOfItsParameterAndADeletionEmptiesASection)
{
    manager->linkModelParameter({Section(2), ParamId(5)}, 30);
    manager->linkModelParameter({Section(2), ParamId(0)}, 31);
    manager->linkModelParameter({Section(2), ParamId(5)}, 32);
    // Control 32 is already bound in section 2. A link replaces by parameter, not by control, so
    // one control may move parameters in two sections.
    manager->linkModelParameter({Section(3), ParamId(5)}, 32);
    manager->linkModelParameter({Section(4), ParamId(-1)}, 33); // an empty section's: nothing to bind
    EXPECT_EQ(manager->midiAssociationsCount(), 3);
    EXPECT_EQ(manager->getAllMidiAssociationsInSection(2),
              (std::vector<MidiAssociation>{{"p5s2", {Section(2), ParamId(5)}, 32},
                                            {"p0s2", {Section(2), ParamId(0)}, 31}}));
    EXPECT_EQ(manager->getAllMidiAssociationsForCC(32),
              (std::vector<MidiAssociation>{{"p5s2", {Section(2), ParamId(5)}, 32},
                                            {"p5s3", {Section(3), ParamId(5)}, 32}}));
    EXPECT_TRUE(manager->getAllMidiAssociationsForCC(30).empty());
    // The links sit in the MIDI list, so deleting section 2 from an unknown source or from the
    // foot controller's list leaves the count at 3.
    manager->midiAssociationDeleteSection(2, 7); // no such source
    manager->midiAssociationDeleteSection(2, MidiManager::footControllerSource);
    EXPECT_EQ(manager->midiAssociationsCount(), 3);
    manager->midiAssociationDeleteSection(2, MidiManager::midiSource);
    EXPECT_EQ(manager->getAllMidiAssociationsForCC(32),
              (std::vector<MidiAssociation>{{"p5s3", {Section(3), ParamId(5)}, 32}}));
}

// The rows cover a ready controller, one that is not connected, the model that is to be skipped
// (11, the second argument of the autolink) and program-change mode. In that last mode the
// footswitch is still bound, but the foot controller's list is switched off.
TEST_F(Manager, AFootswitchIsBoundOnlyToAReadyControllerAndNotToTheSkippedModel)
{
    struct Case
    {
        bool ready, programChange;
        int model;
        int bindings;
        bool enabled;
    };
    for (const Case c : {Case{true, false, 79, 1, true},
                         {false, false, 79, 0, true},
                         {true, false, 11, 0, true},
                         {true, true, 79, 1, false}})
    {
        // The rows share one binding. Without the clearing, the entry made by the first row would
        // still be counted in the second, which expects none.
        binding->editEntries(MidiManager::footControllerSource).clear();
        footController->setConnected(c.ready);
        if (footController->isProgramChangeMode() != c.programChange)
            footController->setProgramChangeMode(c.programChange);
        rig.setModel(6, c.model);
        manager->autolinkModelInSectionToSkyplank(6, 11, 0);
        EXPECT_EQ(manager->skyplankAssociationsCount(), c.bindings) << c.ready << c.model << c.programChange;
        EXPECT_EQ(binding->isFootControllerEnabled(), c.enabled);
        if (c.bindings)
        {
            EXPECT_EQ(binding->entries(MidiManager::footControllerSource)[0],
                      (MidiBinding::Entry{.parameter = {Section(6), ParamId(5)}, .control = 6}));
        }
    }
    // The flag in the store and the manager's answer have to agree after the connections made
    // above.
    EXPECT_TRUE(store->boolForKey(SkyplankEngine::everConnectedKey));
    EXPECT_TRUE(manager->skyPlankWasEverConnected());
}

// Binds controls 0 to 2 to a bypass, a switch and a knob in three sections, then checks the light
// with the same number as the control.
TEST_F(Manager, TheFootswitchLightsShowTheirParameters)
{
    footController->setConnected(true);
    binding->add(MidiManager::footControllerSource, {.parameter = {Section(0), ParamId(5)}, .control = 0});
    binding->add(MidiManager::footControllerSource, {.parameter = {Section(1), ParamId(4)}, .control = 1});
    binding->add(MidiManager::footControllerSource, {.parameter = {Section(2), ParamId(0)}, .control = 2});
    struct Case
    {
        int parameter, section;
        float value;
        int footswitch;
        bool lit;
    };
    // A bypass lights while the effect is on; any other parameter while above half way.
    for (const Case c : {Case{5, 0, 1.0f, 0, false},
                         {5, 0, 0.0f, 0, true},
                         {4, 1, 1.0f, 1, true},
                         {4, 1, 0.0f, 1, false},
                         {0, 2, 0.7f, 2, true},
                         {0, 2, 0.3f, 2, false}})
    {
        // The update receives the parameter but no value, so the value has to be in the rig before
        // the call. A knob at 0.7 lights its footswitch and one at 0.3 does not.
        const ParameterRef parameter{Section(c.section), ParamId(c.parameter)};
        rig.set(parameter, c.value);
        manager->updateSkyplankLedFromParameter(parameter);
        EXPECT_EQ(footController->isLedOn(c.footswitch), c.lit) << c.parameter << " " << c.value;
    }
    // The fourth row left light 1 dark. Its switch now goes to 1.0, which would light it in the
    // other mode, so a light here would mean that the refresh wrote over the program-change
    // lights.
    footController->setProgramChangeMode(true);
    rig.set({Section(1), ParamId(4)}, 1.0f);
    manager->refreshAutomations();
    EXPECT_FALSE(footController->isLedOn(1)) << "program-change mode keeps its own lights";
}

TEST_F(Manager, RestoresTheLearnedCommandsAndFindsTheInterfacesControlPort)
{
    // The learned controls are stored before setupMIDISettings() because that call reads them into
    // the binding: 30 goes to command 2 and 44 to command 12. A command with nothing stored, such
    // as 0, reports -1.
    store->set("tunerLearn", int64_t(30));
    store->set("looperTrack3Learn", int64_t(44));
    manager->setupMIDISettings();
    EXPECT_EQ(binding->commandControl(2), 30);
    EXPECT_EQ(binding->commandControl(12), 44);
    EXPECT_EQ(binding->commandControl(0), -1);
    // One call has to reach two places: the binding, which filters by the channel, and the store,
    // which keeps it.
    manager->midiSettingSetChannel(3);
    EXPECT_EQ(binding->getReceiveChannel(), 3);
    EXPECT_EQ(store->integerForKey("settingMidiChannel"), 3);

    int announced = 0;
    auto& centre = Platform::NotificationCenter::shared();
    const int token = centre.addObserver(names::Midi::peripheralChange,
                                         [&](const Platform::Notification&) { ++announced; });
    // Both endpoints carry the same device name, so it is the endpoint name, "Control" against
    // "Audio", that decides whether the control port counts as connected.
    midi.endpoints[4] = {.deviceName = "DornBox", .endpointName = "Control"};
    manager->midiSetupChanged();
    EXPECT_TRUE(manager->isDornBoxControlPortConnected());
    midi.endpoints.erase(4);
    midi.endpoints[5] = {.deviceName = "DornBox", .endpointName = "Audio"};
    manager->midiSetupChanged();
    EXPECT_FALSE(manager->isDornBoxControlPortConnected());
    // The observer holds a reference to the local counter while the centre lives on after the
    // test, so it is removed before the function returns.
    centre.removeObserver(token);
    EXPECT_EQ(announced, 2);
}

// A controller plugged in while the program runs is heard from the next look on, and one unplugged is let
// go; a look that finds the same sources announces nothing.
TEST_F(Manager, ALookAtTheSetUpHearsASourcePluggedInAndAnnouncesOnlyAChange)
{
    // This first look sets the state that later ones are compared with; the check after it finds
    // nothing new and announces nothing.
    manager->midiSetupChanged();
    int announced = 0;
    auto& centre = Platform::NotificationCenter::shared();
    const int token = centre.addObserver(names::Midi::peripheralChange,
                                         [&](const Platform::Notification&) { ++announced; });
    manager->checkMidiSetup();
    EXPECT_EQ(announced, 0);
    midi.endpoints[7] = {.deviceName = "Pedalboard", .endpointName = "Out"};
    manager->checkMidiSetup();
    EXPECT_EQ(midi.connected.count(7), 1u);
    // The source is already connected, so this look leaves the count at 1. Unplugging it below is
    // a change again and makes it 2.
    manager->checkMidiSetup();
    EXPECT_EQ(announced, 1);
    midi.endpoints.erase(7);
    manager->checkMidiSetup();
    EXPECT_EQ(midi.connected.count(7), 0u);
    EXPECT_EQ(announced, 2);
    centre.removeObserver(token);
}

// A step down from bank 0 stays at 0, and 40 steps up stop at lastBank. The two modes keep
// separate banks: up, up, down in program-change mode gives 1 and leaves the control-change bank
// where it was.
TEST(SkyplankEngine, BanksStayWithinTheirRangeInEachMode)
{
    Platform::UserDefaults store("/nonexistent/defaults.xml");
    SkyplankEngine engine(store);
    int ranges = 0;
    auto& centre = Platform::NotificationCenter::shared();
    const int token = centre.addObserver(names::Skyplank::programChangeBanksRange,
                                         [&](const Platform::Notification&) { ++ranges; });
    engine.handleBankDown();
    EXPECT_EQ(engine.currentControlChangeBank(), 0);
    for (int i = 0; i < 40; ++i)
        engine.handleBankUp();
    EXPECT_EQ(engine.currentControlChangeBank(), SkyplankEngine::lastBank);
    engine.setProgramChangeMode(true);
    EXPECT_EQ(engine.lastActiveLed(), 4);
    engine.handleBankUp();
    engine.handleBankUp();
    engine.handleBankDown();
    EXPECT_EQ(engine.currentProgramChangeBank(), 1);
    EXPECT_EQ(engine.currentControlChangeBank(), SkyplankEngine::lastBank);
    centre.removeObserver(token);
    // Matches the three bank moves made in program-change mode; the 41 moves before it, in the
    // other mode, add nothing to the count.
    EXPECT_EQ(ranges, 3);
}

namespace
{
// The numbers of the program changes announced while `play` runs, with the main queue drained as the
// main loop would.
template <typename Play> std::vector<int64_t> announcedPrograms(Play play)
{
    std::vector<int64_t> programs;
    auto& centre = Platform::NotificationCenter::shared();
    // value() insists that the notification carries a program number, so one without it fails the
    // test instead of being passed over.
    const int token =
        centre.addObserver(names::Midi::programChange, [&](const Platform::Notification& n)
                           { programs.push_back(n.userInfo.get(names::Midi::program).value()); });
    play();
    // The announcements wait on the main queue. Removing the observer before this drain would lose
    // them.
    Platform::MainQueue::main().drain();
    centre.removeObserver(token);
    return programs;
}
} // namespace

// Program changes on the receive channel reach the favourites as numbers, alone, with running status or
// between controls; those on other channels do not.
TEST_F(Manager, AProgramChangeOnTheReceiveChannelIsAnnouncedWithItsNumber)
{
    // Clears work that earlier tests may have left on the shared queue, so that it cannot show up
    // among the programs counted here.
    Platform::MainQueue::main().drain();
    midi.endpoints[3] = {.endpointName = "Pedalboard"};
    manager->midiSetupChanged();
    manager->midiSettingSetChannel(2);
    // In a status byte the high half is the kind of message and the low half the channel, counted
    // from 0. 0xC2 is therefore a program change on channel 2, the one set above, and 0xC1 is
    // turned away. The expected list also fixes the order of arrival, with 127 as the highest
    // program number.
    const auto programs = announcedPrograms(
        [&]
        {
            midi.play(3, {0xC2, 5});
            midi.play(3, {0xC2, 7, 8});             // running status: two programs
            midi.play(3, {0xB2, 1, 64, 0xC2, 127}); // after a control change
            midi.play(3, {0xC1, 9});                // another channel
            binding->dispatchQueuedMessages();      // the start of an audio block
        });
    EXPECT_EQ(programs, (std::vector<int64_t>{5, 7, 8, 127}));
    // With omni reception the channel half no longer matters, so 0xCF is heard too. Program 0 is a
    // real number and must not be taken for a missing one.
    manager->midiSettingSetChannel(MidiBinding::omniChannel);
    EXPECT_EQ(announcedPrograms(
                  [&]
                  {
                      midi.play(3, {0xCF, 0});
                      binding->dispatchQueuedMessages();
                  }),
              (std::vector<int64_t>{0}));
}

// The same from a virtual port of this machine's sequencer, heard through the system's MIDI as any
// pedalboard would be.
struct VirtualMidiInput : TestFolder
{
};

// Sends through a real sequencer port instead of the fake, so it covers finding the source and
// receiving on another thread as well as the parsing.
TEST_F(VirtualMidiInput, AProgramChangeFromAVirtualPortIsAnnounced)
{
    // Both reading and writing are needed on the device; a machine without that access skips the
    // test and does not fail it.
    if (::access("/dev/snd/seq", R_OK | W_OK) != 0)
        GTEST_SKIP() << "no ALSA sequencer (/dev/snd/seq) here; the parsing path is tested on its own above";
    // The port has to exist before setupChanged() looks for sources, and has to stay alive until
    // its message has arrived.
    const auto port = juce::MidiOutput::createNewDevice("Vantor test pedalboard");
    ASSERT_TRUE(port) << "the sequencer refused a virtual port";
    const auto system = Platform::makeSystemMidi();
    // The binding is given a plain pointer to the system. Declaring system first makes it outlive
    // the binding.
    MidiBinding binding(8, system.get());
    Platform::UserDefaults defaults(path("defaults.xml"));
    MidiManager manager(binding, defaults);
    Platform::MainQueue::main().drain();
    const std::vector<std::string> heard = binding.setupChanged();
    // Searches for the port's name inside the reported one, so text added around it does not
    // matter.
    ASSERT_TRUE(std::ranges::any_of(heard, [](const std::string& name)
                                    { return name.find("Vantor test pedalboard") != std::string::npos; }));
    const auto programs = announcedPrograms(
        [&]
        {
            // JUCE counts channels from 1, so this is channel 0 on the wire; the program number 4
            // is sent as it is.
            port->sendMessageNow(juce::MidiMessage::programChange(1, 4));
            // The sequencer delivers on its own thread; blocks start until the message is in.
            for (int wait = 0; wait < 200; ++wait)
            {
                binding.dispatchQueuedMessages();
                if (Platform::MainQueue::main().drain() > 0) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    EXPECT_EQ(programs, (std::vector<int64_t>{4}));
}

// What a panel's tint asks of one parameter: its association in each list, whether an external pedal input
// (a control index above the four footswitches') binds it, and whether the foot controller's list is heard.
TEST_F(Manager, AParametersBindingsAreFoundInEachListAndExternalPedalsAboveTheFootswitches)
{
    // Both have parameter id 2 and differ in the section alone, so a search that ignored the
    // section would wrongly find a binding for the second.
    const ParameterRef knob{Section(1), ParamId(2)}, other{Section(2), ParamId(2)};
    manager->linkModelParameter(knob, 40);
    // The same parameter is put in the foot controller's list with another control, 3 against 40,
    // which shows which list an answer came from.
    binding->add(MidiManager::footControllerSource, {knob, MidiBinding::controlChange, 3});
    EXPECT_EQ(manager->associationForParameter(knob, MidiManager::midiSource),
              std::optional<MidiAssociation>({"p2s1", knob, 40}));
    EXPECT_EQ(manager->associationForParameter(knob, MidiManager::footControllerSource),
              std::optional<MidiAssociation>({"p2s1", knob, 3}));
    EXPECT_FALSE(manager->associationForParameter(other, MidiManager::midiSource));
    EXPECT_FALSE(manager->associationForParameter(other, MidiManager::footControllerSource));
    EXPECT_FALSE(manager->isExternalPedalAssociatedToParameter(knob)) << "footswitch 3 is no pedal input";
    // Controls 3 and 4 are the two sides of the limit: the last footswitch and the first pedal
    // input.
    binding->add(MidiManager::footControllerSource, {knob, MidiBinding::controlChange, 4});
    EXPECT_TRUE(manager->isExternalPedalAssociatedToParameter(knob));
    EXPECT_FALSE(manager->isExternalPedalAssociatedToParameter(other));
}
