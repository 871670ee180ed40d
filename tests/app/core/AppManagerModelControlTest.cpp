/*
 * Checks the core's model control: choosing, swapping and bypassing models, matching the cabinet
 * to the amp, and answering queries about parameters. A selection only becomes pending; the
 * section changes when an audio block is played or the pending models are taken in, so tests do
 * one of these before reading the new model. Saving and clearing the MIDI links happens already at
 * the selection. Recording controllers show the links and lights requested, and a small observer
 * type collects notifications.
 */
#include "tests/app/core/RecordingControllers.h"

#include "dsp/engine/ModelFactories.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace names = Platform::Notifications;

namespace
{
// Screens whose carousel files name every model by its file and index.
struct NamingScreens final : Screens
{
    // The answer contains both arguments, so a test can see from the name alone which carousel
    // file was asked for which section.
    std::string modelNameForModelIndex(int modelIndex, const std::string& file) override
    {
        return file + ":" + std::to_string(modelIndex);
    }
    std::string thumbnailNameForModelIndex(int, const std::string&) override { return {}; }
};

// Notes the notifications of one name posted while it lives.
struct Posted
{
    // The handler captures this, so the object must stay at one address for as long as it
    // observes.
    explicit Posted(Platform::NotificationName name)
        : token(Platform::NotificationCenter::shared().addObserver(
              name, [this](const Platform::Notification& n) { infos.push_back(n.userInfo); }))
    {
    }
    // Removing the observer here covers tests that an ASSERT ends early as well.
    ~Posted() { Platform::NotificationCenter::shared().removeObserver(token); }
    int token;
    std::vector<Platform::NotificationInfo> infos;
};

// The recorded core with the naming screens.
struct ModelControl : RecordedCoreTest
{
    // Hides the base function of the same name; the qualified call reaches that one and passes in
    // the naming screens.
    AppManager& startRecorded() { return RecordedCoreTest::startRecorded(std::make_unique<NamingScreens>()); }
};

constexpr int chorus = 6, delay = 0, octave = 9;
} // namespace

TEST_F(ModelControl, ASelectionIsHeardFromTheNextBlockAndOnlyTheLastOneCounts)
{
    AppManager& app = startRecorded();
    app.selectModel(delay, Section(1), false);
    // Replaces the delay still pending for this section, which is never heard.
    app.selectModel(chorus, Section(1), false);
    EXPECT_EQ(app.section(Section(1)).model().index,
              Models::emptyEffectIndex); // the old model until the audio's turn
    EXPECT_FALSE(app.section(Section(1)).isLoaded());
    playBlock();
    EXPECT_EQ(app.section(Section(1)).model().index, chorus);
    EXPECT_TRUE(app.section(Section(1)).isLoaded());
    // Three kinds of section use three files: stomps here, the amp and the post effects further
    // down. The number after the colon is the model index.
    EXPECT_EQ(app.getModelNameInSection(Section(1)), "StompCarouselsDescriptions:6");
    EXPECT_EQ(app.getModelNameInSection(Section(0)), "Empty");
    EXPECT_EQ(app.getModelNameInSection(Section(8)), "Empty");
    EXPECT_EQ(app.getModelNameInSection(Section(4)), "AmpCarouselsDescriptions:2");
    app.selectModel(octave, Section(7), false);
    // Takes the selection in without playing a block, so both ways to complete one are covered.
    app.takeInPendingModels();
    EXPECT_EQ(app.section(Section(7)).model().index, octave);
    EXPECT_EQ(app.getModelNameInSection(Section(7)), "PostFxCarouselsDescriptions:9");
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
    // Each round sets the old model's bypass, replaces the model, and compares. The starting
    // models are 36 to 39, and the new ones 0 to 3.
    for (const Case& c : cases)
    {
        app.selectModel(chorus + 30 + c.newModel, Section(2), false); // an engaged model to start from
        app.takeInPendingModels();
        app.apply(ParameterChange::bypass(Section(2), c.oldBypassed));
        ASSERT_EQ(app.section(Section(2)).isBypassed(), c.oldBypassed);
        app.selectModel(c.newModel, Section(2), c.keep);
        app.takeInPendingModels();
        const int bypass = app.section(Section(2)).bypassId().value;
        // Without keep, the new model's own default decides, and a bypass default other than 0
        // means bypassed; the old state must then have no influence.
        const bool expected =
            c.keep ? c.oldBypassed : app.section(Section(2)).defaultValue(ParamId(bypass)) != 0.0f;
        EXPECT_EQ(app.section(Section(2)).isBypassed(), expected) << c.newModel;
    }
}

TEST_F(ModelControl, ASelectionSavesAndClearsTheSectionsMidiLinks)
{
    AppManager& app = startRecorded();
    // Two links belong to section 5 and one to section 4, which must be neither saved nor deleted.
    controllers->associations = {{"Mix", {Section(5), ParamId(2)}, 20},
                                 {"Gain", {Section(4), ParamId(1)}, 21},
                                 {"Level", {Section(5), ParamId(3)}, 22}};
    const float cabinet = app.section(Section::cab).value(ParamId(0));
    app.selectModel(delay, Section::cab, false);
    EXPECT_EQ(app.lastMidiAssociationsInSection(Section(5)),
              (std::vector<MidiAssociation>{{"Mix", {Section(5), ParamId(2)}, 20},
                                            {"Level", {Section(5), ParamId(3)}, 22}}));
    // No block has played yet, so the section still has its old model and the saved id can be
    // compared with the live one.
    EXPECT_EQ(app.lastBypassIdInSection(Section(5)), app.section(Section(5)).bypassId().value);
    // The second number counts within the section: 0 and 1 are its two links, not their parameters
    // 2 and 3, nor their places 0 and 2 in the full list.
    EXPECT_EQ(controllers->deleted, (std::vector<std::pair<int, int>>{{5, 0}, {5, 1}}));
    playBlock();
    EXPECT_EQ(app.section(Section::cab).value(ParamId(0)), cabinet); // the cabinet stays
    app.selectModel(delay, Section(9), false); // no such section: nothing saved, nothing touched
    // The size is still 2 from the selection before.
    EXPECT_EQ(controllers->deleted.size(), 2u);
    EXPECT_TRUE(app.lastMidiAssociationsInSection(Section(9)).empty());
}

TEST_F(ModelControl, TheAmpTakesItsCabinetOnlyWhileMatchCabIsOn)
{
    AppManager& app = startRecorded();
    // A different amp for each round, so that the second selection also brings in a new model.
    int amps[2] = {0, 3}, n = 0;
    for (const bool match : {false, true})
    {
        store->set("matchCab", match);
        // Parameter 0 of the cabinet section chooses its model. Each round starts from cabinet 60,
        // which has a tweeter level, so a cabinet left alone can be told from a replaced one.
        app.apply(ParameterChange::set({Section::cab, ParamId(0)}, 60.0f));
        EXPECT_TRUE(app.section(Section::cab).hasTweeterLevel());
        app.selectModel(amps[n++], Section::amp, false);
        playBlock();
        const int link = app.section(Section::amp).cabId().value;
        ASSERT_NE(link, -1);
        // The amp names its cabinet through the default value of its link parameter. With matching
        // off, 60 must survive the change of amp.
        const int expected = match ? int(app.section(Section::amp).defaultValue(ParamId(link))) : 60;
        EXPECT_EQ(app.section(Section::cab).model().index, expected) << match;
        EXPECT_EQ(app.section(Section::cab).hasTweeterLevel(), expected == 60);
    }
    // The cabinet screen's match button.
    app.apply(ParameterChange::set({Section::cab, ParamId(0)}, 60.0f));
    app.selectMatchingCabForCurrentAmp();
    EXPECT_NE(app.section(Section::cab).model().index, 60);
}

TEST_F(ModelControl, AnEmptySectionGivesTheFixedAnswers)
{
    AppManager::Environment env = offlineEnvironment();
    // Without the default rig no section has a model, and each query must fall back to its fixed
    // answer: -1 for ids and indexes, 0 for values, empty text.
    env.loadDefaultRig = false;
    AppManager& app = start("vantorfull", std::move(env));
    Posted moved(names::Core::parameterMoved);
    for (int s = 0; s < RigSection::count; ++s)
    {
        EXPECT_EQ(app.section(Section(s)).model().index, -1);
        EXPECT_FALSE(app.section(Section(s)).isLoaded());
        EXPECT_EQ(app.getModelNameInSection(Section(s)), "Empty");
        EXPECT_TRUE(app.section(Section(s)).isBypassed());
        EXPECT_EQ(app.section(Section(s)).bypassId().value, -1);
        EXPECT_EQ(app.section(Section(s)).pedalId().value, -1);
        EXPECT_EQ(app.section(Section(s)).parameterCount(), 0);
        EXPECT_EQ(app.section(Section(s)).parameterId(0).value, -1);
        EXPECT_EQ(app.section(Section(s)).value(ParamId(0)), 0.0f);
        EXPECT_EQ(app.section(Section(s)).defaultValue(ParamId(0)), 0.0f);
        EXPECT_FALSE(app.section(Section(s)).isSwitch(ParamId(0)));
        EXPECT_FALSE(app.section(Section(s)).isPassthrough(ParamId(0)));
        EXPECT_EQ(int(app.section(Section(s)).displayMin(ParamId(0))), 0);
        EXPECT_EQ(int(app.section(Section(s)).displayMax(ParamId(0))), 0);
        EXPECT_EQ(app.section(Section(s)).name(ParamId(0)), "");
        EXPECT_EQ(app.section(Section(s)).displayText(ParamId(0)), "");
        EXPECT_EQ(app.section(Section(s)).runtimeValue(0), 0.0f);
        // With no model there is nothing to change; these calls must do no harm and announce
        // nothing, which the check after the loop confirms.
        app.apply(ParameterChange::set({Section(s), ParamId(0)}, 0.5f));
        app.apply(ParameterChange::bypass(Section(s), false));
        app.postDisplayTextNotificationForParameter({Section(s), ParamId(0)});
    }
    EXPECT_TRUE(moved.infos.empty());
    EXPECT_FALSE(app.section(Section::cab).hasTweeterLevel());
    EXPECT_EQ(app.section(Section::amp).cabId().value, -1);
}

TEST_F(ModelControl, ParameterQueriesAnswerForTheSectionsModel)
{
    AppManager& app = startRecorded();
    app.selectModel(chorus, Section(3), false);
    playBlock();
    const DspBridge& rig = app.dspBridge();
    // Section 3 was loaded above, while amp and cabinet come from the default rig; the pointer
    // taken in the loop relies on all three having a model.
    for (const int s : {3, RigSection::amp, RigSection::cab})
    {
        const Models::ModelBase& model = *rig.modelInSection(s);
        ASSERT_EQ(app.section(Section(s)).parameterCount(), model.parameterCount()) << s;
        // Positions run from 0 to the count less one, so the count itself is the first position
        // without a parameter and answers -1.
        EXPECT_EQ(app.section(Section(s)).parameterId(model.parameterCount()).value, -1) << s;
        for (int position = 0; position < model.parameterCount(); ++position)
        {
            // Position and id are different numbers: the position only walks the list, while the
            // other queries take the id found there.
            const int id = app.section(Section(s)).parameterId(position).value;
            EXPECT_EQ(id, model.parameterIdAt(position));
            const Models::ParameterDescriptor descriptor = model.parameterDescriptor(id);
            EXPECT_EQ(app.section(Section(s)).name(ParamId(id)), descriptor.name) << s << " " << id;
            EXPECT_EQ(app.section(Section(s)).isSwitch(ParamId(id)), descriptor.isSwitch) << s << " " << id;
            // Both sides are cut to whole numbers, so a difference in the fraction would not show
            // here.
            EXPECT_EQ(int(app.section(Section(s)).displayMin(ParamId(id))), int(descriptor.displayMin))
                << s << " " << id;
            EXPECT_EQ(app.section(Section(s)).displayText(ParamId(id)), model.displayText(id))
                << s << " " << id;
        }
    }
    EXPECT_EQ(app.section(Section(3)).name(ParamId(-1)), "");
    EXPECT_TRUE(app.section(Section::cab).isPassthrough(ParamId(0))); // the cabinet's "Model"

    // A switch answers exactly 0 or 1 whatever it stores.
    const int bypass = app.section(Section(3)).bypassId().value;
    app.apply(ParameterChange::set({Section(3), ParamId(bypass)}, 0.3f));
    // 0.3 reads back as 1, so the limit for a stored switch is not the middle, as it is for MIDI
    // values.
    EXPECT_EQ(app.section(Section(3)).value(ParamId(bypass)), 1.0f);
    EXPECT_TRUE(app.section(Section(3)).isBypassed());
    // Picks a parameter that is not the bypass: the first one, or the second if the bypass comes
    // first. Such a value must come back as it was set.
    const int mix = app.section(Section(3)).parameterId(0).value == bypass
                        ? app.section(Section(3)).parameterId(1).value
                        : app.section(Section(3)).parameterId(0).value;
    app.apply(ParameterChange::set({Section(3), ParamId(mix)}, 0.3f));
    EXPECT_FLOAT_EQ(app.section(Section(3)).value(ParamId(mix)), 0.3f);
}

TEST_F(ModelControl, BypassAndParameterChangesLightTheControllers)
{
    AppManager& app = startRecorded();
    const int ampBypass = app.section(Section::amp).bypassId().value;
    app.apply(ParameterChange::bypass(Section::amp, true)); // no foot controller ever connected: no light
    EXPECT_TRUE(controllers->footLights.empty());
    controllers->footControllerConnected = true;
    app.apply(ParameterChange::bypass(Section::amp, false));
    app.apply(ParameterChange::bypass(Section::cab, true)); // the cabinet's bypass lights nothing
    app.apply(ParameterChange::set({Section::cab, ParamId(1)}, 0.5f));
    // Each pair is parameter, then section. The amp's bypass and the cabinet's parameter 1 are
    // there, the cabinet's bypass is not.
    EXPECT_EQ(controllers->footLights, (std::vector<std::pair<int, int>>{{ampBypass, 4}, {1, 5}}));
    // The accessory's lights follow parameter changes, not bypasses.
    EXPECT_EQ(controllers->boxLights, (std::vector<std::pair<int, int>>{{1, 5}}));
}

TEST_F(ModelControl, SwappingExchangesModelsAndLinksAndAlwaysTellsTheScreens)
{
    AppManager& app = startRecorded();
    Posted swapped(names::Core::modelSwapped);
    app.selectModel(chorus, Section(0), false);
    app.selectModel(delay, Section(2), false);
    playBlock();
    app.swapModelInSection(Section(0), Section(2));
    // No block is played after the swap, so unlike a selection it takes effect at once.
    EXPECT_EQ(app.section(Section(0)).model().index, delay);
    EXPECT_EQ(app.section(Section(2)).model().index, chorus);
    // Swapping a section with itself changes no model, but is still passed to the controllers,
    // refreshes the lights and is announced, hence the counts of 2 below.
    app.swapModelInSection(Section(1), Section(1));
    EXPECT_EQ(app.section(Section(1)).model().index, Models::emptyEffectIndex);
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
        EXPECT_EQ(app.isModelHeavyOnCpu(model, Section(6)), isHeavy) << model;
        // The amp section has its own models, so the same numbers are never heavy there.
        EXPECT_FALSE(app.isModelHeavyOnCpu(model, Section::amp)) << model;
    }
    app.selectModel(25, Section(6), false);
    playBlock();
    ASSERT_TRUE(app.section(Section::post1).isHeavyCpu());
    EXPECT_TRUE(app.isLiveModelEnabled(40, Section(0))); // a heavy post effect does not count

    app.selectModel(22, Section(1), false);
    playBlock();
    struct Case
    {
        int model;
        unsigned section;
        bool enabled;
    };
    // Model 22 in stomp 1 is the one heavy effect. Another is refused in stomp 2 and also in post
    // section 6, but allowed in stomp 1, where it would replace the first. Light effects are
    // allowed, and so are the amp section and section 99, which does not exist.
    const Case cases[] = {{40, 2, false},    {40, 6, false}, {40, 1, true}, {chorus, 2, true},
                          {chorus, 6, true}, {40, 4, true},  {40, 99, true}};
    for (const Case& c : cases)
        EXPECT_EQ(app.isLiveModelEnabled(c.model, Section(c.section)), c.enabled)
            << c.model << " in " << c.section;
}

TEST_F(ModelControl, TheLiveScreensRules)
{
    AppManager& app = startRecorded();
    // Runs past the last section on purpose: a number without a section answers yes to both
    // questions, as only 4 and 5 are excluded.
    for (unsigned s = 0; s < 10; ++s)
    {
        EXPECT_EQ(app.canModelBeRemovedFromSection(Section(s)), s != 4 && s != 5) << s;
        EXPECT_EQ(app.canParametersOfSectionBeShown(Section(s)), s != 5) << s;
    }
    EXPECT_EQ(app.sectionWithDynamicIconPosition(), 5);
    app.selectModel(chorus, Section(0), false);
    playBlock();
    const int bypass = app.section(Section(0)).bypassId().value;
    // Any id other than the bypass will do, so 0 is used unless the bypass has it.
    const int other = bypass == 0 ? 1 : 0;
    EXPECT_TRUE(app.shouldParameterChangeUpdateIcon({Section(0), ParamId(bypass)}));
    EXPECT_FALSE(app.shouldParameterChangeUpdateIcon({Section(0), ParamId(other)}));
    // Parameter 0 of the cabinet section and the amp's link parameter both choose the cabinet, so
    // either one changes the icon.
    EXPECT_TRUE(app.shouldParameterChangeUpdateIcon({Section(5), ParamId(0)}));
    EXPECT_TRUE(app.shouldParameterChangeUpdateIcon({Section(4), app.section(Section::amp).cabId()}));
}

TEST_F(ModelControl, TheDisplayTextGoesToTheScreensWhileAControlMoves)
{
    AppManager& app = startRecorded();
    Posted moved(names::Core::parameterMoved);
    app.postDisplayTextNotificationForParameter({Section::amp, app.section(Section::amp).parameterId(0)});
    // Exactly one notification, posted during the call, as nothing is drained before the check.
    ASSERT_EQ(moved.infos.size(), 1u);
    EXPECT_EQ(moved.infos[0].get(names::Core::parameterText),
              app.section(Section::amp).displayText(app.section(Section::amp).parameterId(0)));
}
