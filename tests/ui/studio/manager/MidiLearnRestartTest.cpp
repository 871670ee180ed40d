#include "daw/Engine.h"
#include "daw/studio/VNStudioCustomNodesFactory.h"
#include "dsp/engine/DspBridgeProcessWrapper.h"
#include "platform/base/MainQueue.h"
#include "platform/base/RunLoop.h"
#include "platform/services/AppFolders.h"
#include "tests/app/core/MidiCoreFixture.h"
#include "ui/studio/initializer/VNStudioProjectInitializer.h"
#include "ui/studio/manager/StudioManager.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cmath>
#include <filesystem>

namespace
{
constexpr int learnedControl = 7;

// The program over one user folder, brought up as the application does (the core, then the studio
// manager with the last project) and closed as it does (the project saved, then the manager and the core
// go), as often as the test asks.
struct ProgramRuns : CoreControllers
{
    juce::ScopedJuceInitialiser_GUI juce;
    Platform::RunLoop::Clock::time_point now{};
    Platform::RunLoop loop{[this] { return now; }};
    StudioManager* studio = nullptr;

    void SetUp() override
    {
        CoreControllers::SetUp();
        std::filesystem::create_directories(Platform::currentAppFolders().documents);
    }
    void TearDown() override
    {
        if (studio) close();
        CoreControllers::TearDown();
    }
    void open()
    {
        QN::DAW::Engine::getInstance()->setup();
        startWithMidi();
        studio = &StudioManager::create(*store, loop,
                                        {.nodesFactory = std::make_shared<VNStudioCustomNodesFactory>(),
                                         .projectInitializer = std::make_shared<VNStudioProjectInitializer>(),
                                         .processWrapper = core->getProcessWrapper()});
        studio->loadLastProjectOrCreateNew();
        settle();
    }
    void close()
    {
        studio->saveProject();
        StudioManager::destroyShared();
        studio = nullptr;
        core.reset();
        QN::DAW::Engine::deleteInstance();
        store = std::make_unique<Platform::UserDefaults>(path("defaults.xml"));
    }
    // Whatever the rig left for the audio thread and the main loop is taken in.
    void settle()
    {
        playBlock();
        core->takeInPendingModels();
        Platform::MainQueue::main().drain();
    }
    // A control change through the MIDI input, heard by the next audio block.
    void move(int value)
    {
        control(learnedControl, value);
        settle();
    }
};
} // namespace

TEST_F(ProgramRuns, ALearnedBindingComesBackWithTheProjectAtTheNextStart)
{
    open();
    load(79, 0);
    const ParamId knob = firstKnob(Section(0));
    ASSERT_GE(knob.value, 0);
    core->midiManager().midiLearnStartSection(0, knob.value);
    move(127);
    ASSERT_FALSE(core->midiManager().midiLearnActive());
    close();

    open();
    ASSERT_EQ(core->section(Section(0)).model().index, 79) << "the project's rig is back";
    ASSERT_EQ(firstKnob(Section(0)), knob);
    EXPECT_EQ(core->midiManager().midiAssociationsForCC(learnedControl),
              (std::vector<MidiAssociation>{
                  {core->section(Section(0)).name(knob), {Section(0), knob}, learnedControl}}));
    for (const int value : {0, 127, 51})
    {
        move(value);
        EXPECT_NEAR(core->section(Section(0)).value(knob), float(value) / 127.0f, 1e-6f) << value;
    }
}
