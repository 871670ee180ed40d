#include "controllers/MidiManager.h"

#include "controllers/SkyplankEngine.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "tests/controllers/FakeMidi.h"
#include "tests/controllers/RigStandIn.h"
#include "tests/platform/TestFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
struct Manager : TestFolder
{
    void SetUp() override
    {
        TestFolder::SetUp();
        store = std::make_unique<Platform::UserDefaults>(path("defaults.xml"));
        binding = std::make_unique<MidiBinding>(200, &midi);
        manager = std::make_unique<MidiManager>(*binding, *store);
        manager->setParametersDelegate(&rig);
        footController = &SkyplankEngine::create(*store);
        footController->setAppMidiManager(manager.get());
    }
    void TearDown() override
    {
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

TEST_F(Manager, ALinkReplacesTheControlOfItsParameterAndADeletionEmptiesASection)
{
    manager->linkModelParameter(5, 2, 30);
    manager->linkModelParameter(0, 2, 31);
    manager->linkModelParameter(5, 2, 32);
    manager->linkModelParameter(5, 3, 32);
    manager->linkModelParameter(-1, 4, 33); // an empty section's: nothing to bind
    EXPECT_EQ(manager->midiAssociationsCount(), 3);
    EXPECT_EQ(manager->getAllMidiAssociationsInSection(2),
              (std::vector<MidiAssociation>{{"p5s2", 5, 2, 32}, {"p0s2", 0, 2, 31}}));
    EXPECT_EQ(manager->getAllMidiAssociationsForCC(32),
              (std::vector<MidiAssociation>{{"p5s2", 5, 2, 32}, {"p5s3", 5, 3, 32}}));
    EXPECT_TRUE(manager->getAllMidiAssociationsForCC(30).empty());
    manager->midiAssociationDeleteSection(2, 7); // no such source
    manager->midiAssociationDeleteSection(2, MidiManager::footControllerSource);
    EXPECT_EQ(manager->midiAssociationsCount(), 3);
    manager->midiAssociationDeleteSection(2, MidiManager::midiSource);
    EXPECT_EQ(manager->getAllMidiAssociationsForCC(32), (std::vector<MidiAssociation>{{"p5s3", 5, 3, 32}}));
}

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
        binding->editEntries(MidiManager::footControllerSource).clear();
        footController->setConnected(c.ready);
        if (footController->isProgramChangeMode() != c.programChange)
            footController->setProgramChangeMode(c.programChange);
        rig.models[6] = c.model;
        manager->autolinkModelInSectionToSkyplank(6, 11, 0);
        EXPECT_EQ(manager->skyplankAssociationsCount(), c.bindings) << c.ready << c.model << c.programChange;
        EXPECT_EQ(binding->isFootControllerEnabled(), c.enabled);
        if (c.bindings)
        {
            EXPECT_EQ(binding->entries(MidiManager::footControllerSource)[0],
                      (MidiBinding::Entry{.section = 6, .parameter = 5, .control = 6}));
        }
    }
    EXPECT_TRUE(store->boolForKey(SkyplankEngine::everConnectedKey));
    EXPECT_TRUE(manager->skyPlankWasEverConnected());
}

TEST_F(Manager, TheFootswitchLightsShowTheirParameters)
{
    footController->setConnected(true);
    binding->add(MidiManager::footControllerSource, {.section = 0, .parameter = 5, .control = 0});
    binding->add(MidiManager::footControllerSource, {.section = 1, .parameter = 4, .control = 1});
    binding->add(MidiManager::footControllerSource, {.section = 2, .parameter = 0, .control = 2});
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
        rig.values[{c.parameter, c.section}] = c.value;
        manager->updateSkyplankLedFromParameter(c.parameter, c.section);
        EXPECT_EQ(footController->isLedOn(c.footswitch), c.lit) << c.parameter << " " << c.value;
    }
    footController->setProgramChangeMode(true);
    rig.values[{4, 1}] = 1.0f;
    manager->refreshAutomations();
    EXPECT_FALSE(footController->isLedOn(1)) << "program-change mode keeps its own lights";
}

TEST_F(Manager, RestoresTheLearnedCommandsAndFindsTheInterfacesControlPort)
{
    store->set("tunerLearn", int64_t(30));
    store->set("looperTrack3Learn", int64_t(44));
    manager->setupMIDISettings();
    EXPECT_EQ(binding->commandControl(2), 30);
    EXPECT_EQ(binding->commandControl(12), 44);
    EXPECT_EQ(binding->commandControl(0), -1);
    manager->midiSettingSetChannel(3);
    EXPECT_EQ(binding->getReceiveChannel(), 3);
    EXPECT_EQ(store->integerForKey("settingMidiChannel"), 3);

    int announced = 0;
    auto& centre = Platform::NotificationCenter::shared();
    const int token = centre.addObserver(MidiManager::peripheralChangeNotification,
                                         [&](const Platform::Notification&) { ++announced; });
    midi.endpoints[4] = {.deviceName = "DornBox", .endpointName = "Control"};
    manager->midiSetupChanged();
    EXPECT_TRUE(manager->isDornBoxControlPortConnected());
    midi.endpoints.erase(4);
    midi.endpoints[5] = {.deviceName = "DornBox", .endpointName = "Audio"};
    manager->midiSetupChanged();
    EXPECT_FALSE(manager->isDornBoxControlPortConnected());
    centre.removeObserver(token);
    EXPECT_EQ(announced, 2);
}

TEST(SkyplankEngine, BanksStayWithinTheirRangeInEachMode)
{
    Platform::UserDefaults store("/nonexistent/defaults.xml");
    SkyplankEngine engine(store);
    int ranges = 0;
    auto& centre = Platform::NotificationCenter::shared();
    const int token = centre.addObserver(SkyplankEngine::programChangeBanksRangeNotification,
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
    EXPECT_EQ(ranges, 3);
}
