#include "controllers/MidiManager.h"

#include "platform/base/MainQueue.h"
#include "platform/base/Notifications.h"
#include "platform/services/UserDefaults.h"
#include "tests/controllers/BindingReports.h"
#include "tests/controllers/FakeMidi.h"
#include "tests/controllers/RigStandIn.h"
#include "tests/dsp/engine/RealTimeGuard.h"
#include "tests/platform/PostedNames.h"
#include "tests/platform/TestFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace names = Platform::Notifications;

namespace
{
constexpr Platform::MIDIEndpointRef keys = 4;
constexpr int receiveChannel = 2;

// A manager without a learn delegate (it links the learned parameter itself) over one MIDI source.
struct Learn : TestFolder
{
    void SetUp() override
    {
        TestFolder::SetUp();
        Platform::MainQueue::main().drain();
        store = std::make_unique<Platform::UserDefaults>(path("defaults.xml"));
        binding = std::make_unique<MidiBinding>(16, &midi);
        binding->setDelegate(&reports);
        manager = std::make_unique<MidiManager>(*binding, *store);
        manager->setSectionSource(&rig);
        midi.endpoints[keys] = {.endpointName = "Keys"};
        manager->midiSetupChanged();
        manager->midiSettingSetChannel(receiveChannel);
    }
    void TearDown() override
    {
        manager.reset();
        binding.reset();
        TestFolder::TearDown();
    }
    // A control change on `channel`, taken by the next audio block and then by the main loop.
    void control(int cc, int value, int channel = receiveChannel)
    {
        midi.play(keys, {uint8_t(0xB0 | channel), uint8_t(cc), uint8_t(value)});
        {
            RealTimeGuard guard;
            binding->dispatchQueuedMessages();
            EXPECT_EQ(guard.allocations(), 0);
            EXPECT_EQ(guard.mutexLocks(), 0);
        }
        Platform::MainQueue::main().drain();
    }
    std::vector<int> controlsOf(int section, int parameter) const
    {
        std::vector<int> found;
        for (const MidiAssociation& a : manager->getAllMidiAssociationsInSection(section))
            if (a.parameter.id.value == parameter) found.push_back(a.ccNumber);
        return found;
    }

    FakeMidi midi;
    RigStandIn rig;
    Reports reports;
    std::unique_ptr<Platform::UserDefaults> store;
    std::unique_ptr<MidiBinding> binding;
    std::unique_ptr<MidiManager> manager;
    PostedNames posted{names::Midi::guiLearnStarted, names::Midi::guiLearnSuccess,
                       names::Midi::guiLearnCanceled, names::Midi::presetNextTrigger};
};

const std::string started = "midiGuiLearnStarted", success = "midiGuiLearnSuccess",
                  canceled = "midiGuiLearnCanceled";
} // namespace

// The learning message only chooses the control: it moves neither the learned parameter nor what the
// control already drives, and fires no command; from the next message on both parameters follow it.
TEST_F(Learn, TheNextControlOnTheReceiveChannelIsBoundAndOnlyTheFollowingOnesMoveTheParameter)
{
    manager->linkModelParameter({Section(3), ParamId(1)}, 21);
    binding->setCommandControl(0, 21);
    manager->midiLearnStartSection(2, 0);
    EXPECT_EQ(posted.names, (std::vector<std::string>{started}));
    EXPECT_TRUE(manager->midiLearnActive());

    control(21, 127, 5);
    EXPECT_TRUE(manager->midiLearnActive()) << "a control on another channel is not heard";

    control(21, 127);
    EXPECT_FALSE(manager->midiLearnActive());
    EXPECT_EQ(posted.names, (std::vector<std::string>{started, success}));
    EXPECT_EQ(controlsOf(2, 0), (std::vector<int>{21}));
    EXPECT_TRUE(reports.taken().empty()) << "the learning message reached the binding's delegate";

    control(21, 64);
    EXPECT_EQ(reports.taken(),
              (std::vector<Reports::Report>{
                  {'c', 21, 64}, {'p', 21, 3, 1, 64 / 127.0f}, {'p', 21, 2, 0, 64 / 127.0f}}));
    control(21, 127);
    EXPECT_EQ(posted.names, (std::vector<std::string>{started, success, "midiSettingPresetNextTrigger"}));
}

TEST_F(Learn, OneLearnAtATimeAndACancelOrCompleteWithoutOneDoesNothing)
{
    manager->midiSettingLearnComplete();
    manager->midiLearnCancel();
    EXPECT_TRUE(posted.names.empty());

    manager->midiLearnStartSection(2, 0);
    manager->midiLearnStartSection(3, 1);
    manager->midiSettingLearnStart(0);
    EXPECT_EQ(posted.names, (std::vector<std::string>{started}));
    manager->midiLearnCancel();
    manager->midiLearnCancel();
    EXPECT_EQ(posted.names, (std::vector<std::string>{started, canceled}));
    EXPECT_FALSE(manager->midiLearnActive());

    control(30, 10);
    manager->midiSettingLearnComplete();
    EXPECT_EQ(manager->midiAssociationsCount(), 0);
    EXPECT_EQ(binding->commandControl(0), -1);
    EXPECT_FALSE(store->objectForKey(MidiManager::learnKeys[0]));
}

// The audio thread may have taken a control for a learn cancelled before the main loop hears of it: the
// next learn does not take that control for its own.
TEST_F(Learn, AControlHeardForACancelledLearnDoesNotBindTheNextOne)
{
    manager->midiLearnStartSection(2, 0);
    midi.play(keys, {0xB2, 30, 10});
    binding->dispatchQueuedMessages();
    manager->midiLearnCancel();
    manager->midiLearnStartSection(3, 1);
    Platform::MainQueue::main().drain();
    EXPECT_TRUE(manager->midiLearnActive());
    EXPECT_EQ(manager->midiAssociationsCount(), 0);
    control(31, 10);
    EXPECT_EQ(controlsOf(3, 1), (std::vector<int>{31}));
    EXPECT_TRUE(controlsOf(2, 0).empty());
}

// A global command's control waits after the learn succeeds until the learn is completed, which stores it
// for the binding and the next start; no parameter learn starts meanwhile.
TEST_F(Learn, ALearnedCommandIsStoredWhenTheLearnCompletes)
{
    manager->midiSettingLearnStart(0);
    control(40, 127);
    EXPECT_EQ(posted.names, (std::vector<std::string>{started, success}));
    EXPECT_FALSE(manager->midiLearnActive());
    manager->midiLearnStartSection(2, 0);
    EXPECT_EQ(posted.names.size(), 2u);
    EXPECT_EQ(binding->commandControl(0), -1);

    manager->midiSettingLearnComplete();
    EXPECT_EQ(binding->commandControl(0), 40);
    EXPECT_EQ(Platform::UserDefaults(path("defaults.xml")).integerForKey(MidiManager::learnKeys[0]), 40);
    control(40, 0);
    control(40, 127);
    EXPECT_EQ(posted.names.back(), "midiSettingPresetNextTrigger");
    manager->midiLearnStartSection(2, 0);
    EXPECT_TRUE(manager->midiLearnActive());
}
