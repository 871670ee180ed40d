#include "tests/app/core/RecordingControllers.h"

#include "dsp/engine/ModelFactories.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace names = Platform::Notifications;

namespace
{
// Screens whose carousel files name every model by its file and index.
struct NamingScreens final : Screens
{
    std::string modelNameForModelIndex(int modelIndex, const std::string& file) override
    {
        return file + ":" + std::to_string(modelIndex);
    }
    std::string thumbnailNameForModelIndex(int, const std::string&) override { return {}; }
};

// Notes the notifications of one name posted while it lives.
struct Posted
{
    explicit Posted(Platform::NotificationName name)
        : token(Platform::NotificationCenter::shared().addObserver(
              name, [this](const Platform::Notification& n) { infos.push_back(n.userInfo); }))
    {
    }
    ~Posted() { Platform::NotificationCenter::shared().removeObserver(token); }
    int token;
    std::vector<Platform::NotificationInfo> infos;
};

// The recorded core with the naming screens.
struct ModelControl : RecordedCoreTest
{
    AppManager& startRecorded() { return RecordedCoreTest::startRecorded(std::make_unique<NamingScreens>()); }
};

constexpr int chorus = 6, delay = 0, octave = 9;
} // namespace

TEST_F(ModelControl, ASelectionIsHeardFromTheNextBlockAndOnlyTheLastOneCounts)
{
    AppManager& app = startRecorded();
    app.selectModel(delay, 1, false);
    app.selectModel(chorus, 1, false);
    EXPECT_EQ(app.getModelInSection(1), Models::emptyEffectIndex); // the old model until the audio's turn
    EXPECT_FALSE(app.isModelLoadedInSection(1));
    playBlock();
    EXPECT_EQ(app.getModelInSection(1), chorus);
    EXPECT_TRUE(app.isModelLoadedInSection(1));
    EXPECT_EQ(app.getModelNameInSection(1), "StompCarouselsDescriptions:6");
    EXPECT_EQ(app.getModelNameInSection(0), "Empty");
    EXPECT_EQ(app.getModelNameInSection(8), "Empty");
    EXPECT_EQ(app.getModelNameInSection(4), "AmpCarouselsDescriptions:2");
    app.selectModel(octave, 7, false);
    app.takeInPendingModels();
    EXPECT_EQ(app.getModelInSection(7), octave);
    EXPECT_EQ(app.getModelNameInSection(7), "PostFxCarouselsDescriptions:9");
}

TEST_F(ModelControl, KeepingTheBypassCarriesTheOldModelsState)
{
    AppManager& app = startRecorded();
    struct Case
    {
        bool oldBypassed, keep;
        int newModel;
    };
    // Fresh model indexes each time, so no retained setting of an earlier model comes back.
    const Case cases[] = {{true, true, 0}, {false, true, 1}, {true, false, 2}, {false, false, 3}};
    for (const Case& c : cases)
    {
        app.selectModel(chorus + 30 + c.newModel, 2, false); // an engaged model to start from
        app.takeInPendingModels();
        app.bypassModel(c.oldBypassed, 2);
        ASSERT_EQ(app.isModelBypassed(2), c.oldBypassed);
        app.selectModel(c.newModel, 2, c.keep);
        app.takeInPendingModels();
        const int bypass = app.getModelBypassParameterInSection(2);
        const bool expected = c.keep ? c.oldBypassed : app.getModelDefaultParameter(bypass, 2) != 0.0f;
        EXPECT_EQ(app.isModelBypassed(2), expected) << c.newModel;
    }
}

TEST_F(ModelControl, ASelectionSavesAndClearsTheSectionsMidiLinks)
{
    AppManager& app = startRecorded();
    controllers->associations = {{"Mix", 2, 5, 20}, {"Gain", 1, 4, 21}, {"Level", 3, 5, 22}};
    const float cabinet = app.getModelParameter(0, RigSection::cab);
    app.selectModel(delay, RigSection::cab, false);
    EXPECT_EQ(app.lastMidiAssociationsInSection(5),
              (std::vector<MidiAssociation>{{"Mix", 2, 5, 20}, {"Level", 3, 5, 22}}));
    EXPECT_EQ(app.lastBypassIdInSection(5), app.getModelBypassParameterInSection(5));
    EXPECT_EQ(controllers->deleted, (std::vector<std::pair<int, int>>{{5, 0}, {5, 1}}));
    playBlock();
    EXPECT_EQ(app.getModelParameter(0, RigSection::cab), cabinet); // the cabinet stays
    app.selectModel(delay, 9, false); // no such section: nothing saved, nothing touched
    EXPECT_EQ(controllers->deleted.size(), 2u);
    EXPECT_TRUE(app.lastMidiAssociationsInSection(9).empty());
}

TEST_F(ModelControl, TheAmpTakesItsCabinetOnlyWhileMatchCabIsOn)
{
    AppManager& app = startRecorded();
    int amps[2] = {0, 3}, n = 0;
    for (const bool match : {false, true})
    {
        store->set("matchCab", match);
        app.setModelParameter(0, 60.0f, RigSection::cab);
        EXPECT_TRUE(app.doesCabHaveTweeterLavel());
        app.selectModel(amps[n++], RigSection::amp, false);
        playBlock();
        const int link = app.defaultCabParameterForCurrentAmp();
        ASSERT_NE(link, -1);
        const int expected = match ? int(app.getModelDefaultParameter(link, RigSection::amp)) : 60;
        EXPECT_EQ(app.getModelInSection(RigSection::cab), expected) << match;
        EXPECT_EQ(app.doesCabHaveTweeterLavel(), expected == 60);
    }
    // The cabinet screen's match button.
    app.setModelParameter(0, 60.0f, RigSection::cab);
    app.selectMatchingCabForCurrentAmp();
    EXPECT_NE(app.getModelInSection(RigSection::cab), 60);
}

TEST_F(ModelControl, AnEmptySectionGivesTheFixedAnswers)
{
    AppManager::Environment env = offlineEnvironment();
    env.loadDefaultRig = false;
    AppManager& app = start("vantorfull", std::move(env));
    Posted moved(names::Core::parameterMoved);
    for (int s = 0; s < RigSection::count; ++s)
    {
        EXPECT_EQ(app.getModelInSection(s), -1);
        EXPECT_FALSE(app.isModelLoadedInSection(s));
        EXPECT_EQ(app.getModelNameInSection(s), "Empty");
        EXPECT_TRUE(app.isModelBypassed(s));
        EXPECT_EQ(app.getModelBypassParameterInSection(s), -1);
        EXPECT_EQ(app.getModelPedalParameterInSection(s), -1);
        EXPECT_EQ(app.getModelNumParametersInSection(s), 0);
        EXPECT_EQ(app.getModelParameterId(0, s), -1);
        EXPECT_EQ(app.getModelParameter(0, s), 0.0f);
        EXPECT_EQ(app.getModelDefaultParameter(0, s), 0.0f);
        EXPECT_FALSE(app.isModelParameterTypeState(0, s));
        EXPECT_FALSE(app.isModelParameterTypePassthrough(0, s));
        EXPECT_EQ(app.getModelParameterDisplayMin(0, s), 0);
        EXPECT_EQ(app.getModelParameterDisplayMax(0, s), 0);
        EXPECT_EQ(app.getModelParameterName(0, s), "");
        EXPECT_EQ(app.getModelParameterDisplayText(0, s), "");
        EXPECT_EQ(app.getDataForEffectInSection(s, 0), 0.0f);
        app.setModelParameter(0, 0.5f, s);
        app.bypassModel(false, s);
        app.postDisplayTextNotificationForParameter(0, s);
    }
    EXPECT_TRUE(moved.infos.empty());
    EXPECT_FALSE(app.doesCabHaveTweeterLavel());
    EXPECT_EQ(app.defaultCabParameterForCurrentAmp(), -1);
}

TEST_F(ModelControl, ParameterQueriesAnswerForTheSectionsModel)
{
    AppManager& app = startRecorded();
    app.selectModel(chorus, 3, false);
    playBlock();
    const DspBridge& rig = app.dspBridge();
    for (const int s : {3, RigSection::amp, RigSection::cab})
    {
        const Models::ModelBase& model = *rig.modelInSection(s);
        ASSERT_EQ(app.getModelNumParametersInSection(s), model.parameterCount()) << s;
        EXPECT_EQ(app.getModelParameterId(model.parameterCount(), s), -1) << s;
        for (int position = 0; position < model.parameterCount(); ++position)
        {
            const int id = app.getModelParameterId(position, s);
            EXPECT_EQ(id, model.parameterIdAt(position));
            const Models::ParameterDescriptor descriptor = model.parameterDescriptor(id);
            EXPECT_EQ(app.getModelParameterName(id, s), descriptor.name) << s << " " << id;
            EXPECT_EQ(app.isModelParameterTypeState(id, s), descriptor.isSwitch) << s << " " << id;
            EXPECT_EQ(app.getModelParameterDisplayMin(id, s), int(descriptor.displayMin)) << s << " " << id;
            EXPECT_EQ(app.getModelParameterDisplayText(id, s), model.displayText(id)) << s << " " << id;
        }
    }
    EXPECT_EQ(app.getModelParameterName(-1, 3), "");
    EXPECT_TRUE(app.isModelParameterTypePassthrough(0, RigSection::cab)); // the cabinet's "Model"

    // A switch answers exactly 0 or 1 whatever it stores.
    const int bypass = app.getModelBypassParameterInSection(3);
    app.setModelParameter(bypass, 0.3f, 3);
    EXPECT_EQ(app.getModelParameter(bypass, 3), 1.0f);
    EXPECT_TRUE(app.isModelBypassed(3));
    const int mix = app.getModelParameterId(0, 3) == bypass ? app.getModelParameterId(1, 3)
                                                            : app.getModelParameterId(0, 3);
    app.setModelParameter(mix, 0.3f, 3);
    EXPECT_FLOAT_EQ(app.getModelParameter(mix, 3), 0.3f);
}

TEST_F(ModelControl, BypassAndParameterChangesLightTheControllers)
{
    AppManager& app = startRecorded();
    const int ampBypass = app.getModelBypassParameterInSection(RigSection::amp);
    app.bypassModel(true, RigSection::amp); // no foot controller ever connected: no light
    EXPECT_TRUE(controllers->footLights.empty());
    controllers->footControllerConnected = true;
    app.bypassModel(false, RigSection::amp);
    app.bypassModel(true, RigSection::cab); // the cabinet's bypass lights nothing
    app.setModelParameter(1, 0.5f, RigSection::cab);
    EXPECT_EQ(controllers->footLights, (std::vector<std::pair<int, int>>{{ampBypass, 4}, {1, 5}}));
    // The accessory's lights follow parameter changes, not bypasses.
    EXPECT_EQ(controllers->boxLights, (std::vector<std::pair<int, int>>{{1, 5}}));
}

TEST_F(ModelControl, SwappingExchangesModelsAndLinksAndAlwaysTellsTheScreens)
{
    AppManager& app = startRecorded();
    Posted swapped(names::Core::modelSwapped);
    app.selectModel(chorus, 0, false);
    app.selectModel(delay, 2, false);
    playBlock();
    app.swapModelInSection(0, 2);
    EXPECT_EQ(app.getModelInSection(0), delay);
    EXPECT_EQ(app.getModelInSection(2), chorus);
    app.swapModelInSection(1, 1);
    EXPECT_EQ(app.getModelInSection(1), Models::emptyEffectIndex);
    EXPECT_EQ(controllers->swapped, (std::vector<std::pair<int, int>>{{0, 2}, {1, 1}}));
    EXPECT_EQ(controllers->boxRefreshes, 2);
    EXPECT_EQ(swapped.infos.size(), 2u);
}

TEST_F(ModelControl, TheStompsHoldAtMostOneHeavyEffect)
{
    AppManager& app = startRecorded();
    const int heavy[] = {22, 23, 24, 25, 26, 40};
    for (int model = 0; model < Models::effectModelCount; ++model)
    {
        const bool isHeavy = std::find(std::begin(heavy), std::end(heavy), model) != std::end(heavy);
        EXPECT_EQ(app.isModelHeavyOnCpu(model, 6), isHeavy) << model;
        EXPECT_FALSE(app.isModelHeavyOnCpu(model, RigSection::amp)) << model;
    }
    app.selectModel(25, 6, false);
    playBlock();
    EXPECT_FALSE(app.sectionContainsHeavyCpuModel(6));
    EXPECT_FALSE(app.anySectionsContainHeavyCpuModel());
    EXPECT_TRUE(app.isLiveModelEnabled(40, 0)); // a heavy post effect does not count

    app.selectModel(22, 1, false);
    playBlock();
    struct Case
    {
        int model;
        unsigned section;
        bool enabled;
    };
    const Case cases[] = {{40, 2, false},    {40, 6, false}, {40, 1, true}, {chorus, 2, true},
                          {chorus, 6, true}, {40, 4, true},  {40, 99, true}};
    for (const Case& c : cases)
        EXPECT_EQ(app.isLiveModelEnabled(c.model, c.section), c.enabled) << c.model << " in " << c.section;
}

TEST_F(ModelControl, TheLiveScreensRules)
{
    AppManager& app = startRecorded();
    for (unsigned s = 0; s < 10; ++s)
    {
        EXPECT_EQ(app.canModelBeRemovedFromSection(s), s != 4 && s != 5) << s;
        EXPECT_EQ(app.canParametersOfSectionBeShown(s), s != 5) << s;
    }
    EXPECT_EQ(app.sectionWithDynamicIconPosition(), 5);
    app.selectModel(chorus, 0, false);
    playBlock();
    const int bypass = app.getModelBypassParameterInSection(0);
    const int other = bypass == 0 ? 1 : 0;
    EXPECT_TRUE(app.shouldParameterChangeUpdateIcon(bypass, 0));
    EXPECT_FALSE(app.shouldParameterChangeUpdateIcon(other, 0));
    EXPECT_TRUE(app.shouldParameterChangeUpdateIcon(0, 5));
    EXPECT_TRUE(app.shouldParameterChangeUpdateIcon(app.defaultCabParameterForCurrentAmp(), 4));
}

TEST_F(ModelControl, TheDisplayTextGoesToTheScreensWhileAControlMoves)
{
    AppManager& app = startRecorded();
    Posted moved(names::Core::parameterMoved);
    app.postDisplayTextNotificationForParameter(app.getModelParameterId(0, RigSection::amp), RigSection::amp);
    ASSERT_EQ(moved.infos.size(), 1u);
    EXPECT_EQ(moved.infos[0].get(names::Core::parameterText),
              app.getModelParameterDisplayText(app.getModelParameterId(0, RigSection::amp), RigSection::amp));
}
