/*
 * Checks what the live page shows for the model in a section: which parameters, in which order,
 * and with which names and value texts. The core looks up the model's definition in a fixed table,
 * tests the rules of its show groups against current parameter values, and falls back to the
 * engine's own names, texts and parameter order where the table is silent. Tests load a model
 * through the fixture, which waits for nothing but takes the pending model in at once, then set
 * parameters and compare the core's answers.
 */
#include "tests/app/core/CoreFixture.h"

#include "app/core/LiveDefinitions.h"
#include "dsp/engine/ModelFactories.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace
{
using Ids = std::vector<int>;

// Starts the core in SetUp, so each test finds the default edition running. Its load() hides the
// one of CoreTest and reports whether the model is in place.
struct LiveMode_ : CoreTest
{
    void SetUp() override
    {
        // Has to come first: it creates the folder and the store that start() hands to the core.
        CoreTest::SetUp();
        start();
    }
    // Loads a model and makes it current; false when the catalogue does not build it yet.
    bool load(int model, int section)
    {
        // Any section but the amp is looked up among the effects, so load() suits amp and effect
        // sections, not the cabinet.
        const bool built = section == RigSection::amp ? Models::ampModelEntry(model).isBuilt()
                                                      : Models::effectModelEntry(model).isBuilt();
        if (!built) return false;
        core->selectModel(model, Section(section), false);
        core->takeInPendingModels();
        // Compares with what the section really holds, so a selection that did not take effect
        // also returns false.
        return core->section(Section(section)).model().index == model;
    }
    void set(int parameter, float value, int section)
    {
        core->apply(ParameterChange::set({Section(section), ParamId(parameter)}, value));
        // Reading the value back makes sure that it was not clamped or rounded, since the rules
        // depend on it. A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_FLOAT_EQ(core->section(Section(section)).value(ParamId(parameter)), value) << parameter;
    }
};

// Every parameter id a definition names.
std::set<int> namedIds(const LiveMode::Definition& d)
{
    std::set<int> ids;
    // A missing show list or rule counts as an empty one.
    for (const LiveMode::ShowGroup& group : d.show.value_or(std::vector<LiveMode::ShowGroup>{}))
    {
        ids.insert(group.parameters.begin(), group.parameters.end());
        for (const LiveMode::Condition& c : group.rule.value_or(std::vector<LiveMode::Condition>{}))
            ids.insert(c.parameter);
    }
    for (const auto& [id, text] : d.names)
        ids.insert(id);
    for (const auto& [id, texts] : d.values)
        ids.insert(id);
    // Both ends of a learn mapping have to be parameters of the model.
    for (const auto& [from, to] : d.map)
        ids.insert({from, to});
    return ids;
}
} // namespace

// The live page of a section reads the definition of the section's model in the section's catalogue:
// the same index names an amp's definition in the amp section and an effect's in the others.
TEST_F(LiveMode_, TheSectionDecidesTheCatalogue)
{
    ASSERT_TRUE(load(0, RigSection::amp));
    ASSERT_TRUE(load(0, 0));
    ASSERT_TRUE(load(10, 7));
    struct Case
    {
        int section;
        ModelId model;
    };
    // The test loads no cabinet itself, so it takes whichever one the core started with.
    const int cabinet = core->section(Section::cab).model().index;
    // The amp and section 0 both hold index 0 but give different model ids. Sections 8 and -1 hold
    // no model and give a default one.
    for (const Case c : {Case{RigSection::amp, LiveMode::amp(0)},
                         {0, LiveMode::effect(0)},
                         {7, LiveMode::effect(10)},
                         {RigSection::cab, {Catalogue::cabinets, cabinet}},
                         {8, {}},
                         {-1, {}}})
        EXPECT_EQ(core->liveModelInSection(Section(c.section)), c.model) << c.section;
    // Id 6 is named by the definition of amp 0. In section 0 the same id belongs to effect 0 and
    // keeps the engine's name, so an amp's label must not leak into an effect.
    EXPECT_EQ(core->getLiveModelParameterName({Section::amp, ParamId(6)}), "SPEED");
    EXPECT_EQ(core->getLiveModelParameterName({Section(0), ParamId(6)}),
              core->section(Section(0)).name(ParamId(6)));
    // A cabinet has a model id but no definition.
    EXPECT_EQ(AppManager::liveDefinitionsForModel({Catalogue::cabinets, cabinet}), nullptr);
}

TEST(LiveDefinitions, OneDefinitionPerModelAmpsFirst)
{
    const auto& table = LiveMode::definitions();
    // 71 amps and 85 effects.
    ASSERT_EQ(table.size(), 156u);
    std::set<ModelId> keys;
    for (size_t i = 0; i < table.size(); ++i)
    {
        const ModelId model = table[i].model;
        // insert() reports false for a model that is already there, which catches a second
        // definition of the same model.
        EXPECT_TRUE(keys.insert(model).second) << model.index;
        if (i < 71)
            EXPECT_TRUE(model.catalogue == Catalogue::amps && model.index >= 0 && model.index <= 73) << i;
        else
            EXPECT_TRUE(model.catalogue == Catalogue::effects && model.index >= 0 && model.index <= 91) << i;
        // Compares addresses: the lookup has to return the entry of the table itself, not a copy.
        EXPECT_EQ(AppManager::liveDefinitionsForModel(model), &table[i]);
    }
    // Both halves begin with index 2, so a position in the table is not a model index.
    EXPECT_EQ(table.front().model, LiveMode::amp(2));
    EXPECT_EQ(table[71].model, LiveMode::effect(2));
    // These are all the gaps: amps 0 to 73 without 27, 28 and 29 make 71, and effects 0 to 91
    // without the seven listed make 85. A cabinet and negative indexes have no definition either.
    const ModelId absent[] = {LiveMode::amp(27),    LiveMode::amp(28),        LiveMode::amp(29),
                              LiveMode::effect(11), LiveMode::effect(12),     LiveMode::effect(47),
                              LiveMode::effect(48), LiveMode::effect(49),     LiveMode::effect(51),
                              LiveMode::effect(52), {Catalogue::cabinets, 0}, LiveMode::amp(-1),
                              LiveMode::effect(-1)};
    for (const ModelId model : absent)
        EXPECT_EQ(AppManager::liveDefinitionsForModel(model), nullptr)
            << int(model.catalogue) << " " << model.index;
}

// Every definition of a built model names parameters the model declares, gives its bypass parameter the
// texts "On" and "Off", and its texts and labels reach the page through the core.
TEST_F(LiveMode_, EveryBuiltModelsDefinitionAnswersThroughTheCore)
{
    // Counts the models really tested, as the loop skips unbuilt ones and could otherwise pass
    // without checking anything.
    int checked = 0;
    for (const LiveMode::Definition& d : LiveMode::definitions())
    {
        // Any effect section would do; 2 stands for them all.
        const int section = d.model.catalogue == Catalogue::amps ? RigSection::amp : 2;
        if (!load(d.model.index, section)) continue;
        ++checked;
        const DspBridge& rig = core->dspBridge();
        for (int id : namedIds(d))
            EXPECT_TRUE(rig.section(Section(section)).descriptor(ParamId(id)))
                << d.model.index << " names " << id;
        for (const auto& [id, texts] : d.values)
        {
            const auto descriptor = rig.section(Section(section)).descriptor(ParamId(id));
            // An undeclared id has already failed above; going on would read an empty descriptor.
            if (!descriptor) continue;
            // The On/Off texts belong to the bypass, so finding them on another parameter means
            // that the table names a wrong id.
            if (texts == LiveMode::onOff() && id != core->section(Section(section)).bypassId().value)
                ADD_FAILURE() << d.model.index << ": " << id << " reads On/Off but is not the bypass";
            for (const auto& [value, text] : texts)
            {
                // A text for a value outside the shown range could never appear on the page.
                EXPECT_TRUE(value >= descriptor->displayMin && value <= descriptor->displayMax)
                    << d.model.index << " " << id << " " << value;
                // The key of a text is the parameter's value, so each one is set in turn and its
                // text read back through the core.
                core->apply(ParameterChange::set({Section(section), ParamId(id)}, float(value)));
                EXPECT_EQ(core->getLiveModelParameterDisplayText({Section(section), ParamId(id)}), text)
                    << d.model.index << " " << id;
            }
        }
        // Walks the parameters the model declares, not those the definition names, so the fallback
        // to the engine's name is covered too.
        for (int position = 0; position < core->section(Section(section)).parameterCount(); ++position)
        {
            const int id = core->section(Section(section)).parameterId(position).value;
            const auto named = d.names.find(id);
            EXPECT_EQ(core->getLiveModelParameterName({Section(section), ParamId(id)}),
                      named == d.names.end() ? core->section(Section(section)).name(ParamId(id))
                                             : named->second);
            // Without texts of its own a parameter shows the engine's text for its current value.
            if (!d.values.count(id))
            {
                EXPECT_EQ(core->getLiveModelParameterDisplayText({Section(section), ParamId(id)}),
                          core->section(Section(section)).displayText(ParamId(id)));
            }
        }
    }
    // The 85 effect definitions and at least five amps.
    EXPECT_GE(checked, 85 + 5) << "every effect row and the built amps";
}

TEST_F(LiveMode_, GroupsFollowTheSwitchesTheirRulesTest)
{
    struct Case
    {
        int effect, parameter;
        float value;
        Ids shown;
    };
    // In effect 79, parameter 4 at 1 adds parameter 2 to the list. In effect 69, parameter 1 picks
    // one of three sets after 13, 11, 0, 1: value 2 gives 2, 5, 8, value 1 gives 3, 6, 9 and value
    // 0 gives 4, 7, 10. The order is part of the expectation.
    const Case cases[] = {
        {79, 4, 1.0f, {5, 4, 3, 1, 2, 0}},       {79, 4, 0.0f, {5, 4, 3, 1, 0}},
        {69, 1, 2.0f, {13, 11, 0, 1, 2, 5, 8}},  {69, 1, 1.0f, {13, 11, 0, 1, 3, 6, 9}},
        {69, 1, 0.0f, {13, 11, 0, 1, 4, 7, 10}},
    };
    for (const Case& c : cases)
    {
        ASSERT_TRUE(load(c.effect, 1));
        set(c.parameter, c.value, 1);
        EXPECT_EQ(core->getOnlyVisibleParametersToShowInLiveMode(Section(1)), c.shown)
            << c.effect << " " << c.value;
        // With a show list the page shows exactly the visible parameters, so both calls agree.
        EXPECT_EQ(core->getParametersToShowInLiveMode(Section(1)), c.shown);
        // A parameter hides others when a rule of the definition tests it; parameter 0 is listed
        // but tested by none.
        EXPECT_TRUE(core->doesModelParameterHideOtherParameters({Section(1), ParamId(c.parameter)}));
        EXPECT_FALSE(core->doesModelParameterHideOtherParameters({Section(1), ParamId(0)}));
    }
}

TEST_F(LiveMode_, LabelsAndTextsComeFromTheTableElseFromTheEngine)
{
    ASSERT_TRUE(load(79, 6));
    struct Case
    {
        int parameter;
        float value;
        const char* text;
    };
    // The texts need not follow the numbers: value 1 of parameter 4 reads "1" but value 0 reads
    // "2". Parameter 5 is the bypass, so 0 means that the effect is on.
    for (const Case c : {Case{4, 1.0f, "1"},
                         {4, 0.0f, "2"},
                         {3, 1.0f, "UK"},
                         {3, 0.0f, "US"},
                         {1, 0.0f, "Bright"},
                         {5, 0.0f, "On"},
                         {5, 1.0f, "Off"}})
    {
        set(c.parameter, c.value, 6);
        EXPECT_EQ(core->getLiveModelParameterDisplayText({Section(6), ParamId(c.parameter)}), c.text)
            << c.parameter;
    }
    ASSERT_TRUE(load(74, 6));
    EXPECT_EQ(core->getLiveModelParameterName({Section(6), ParamId(7)}), "NECK \u00d8");
    EXPECT_EQ(core->getLiveModelParameterName({Section(6), ParamId(9)}), "BRIDGE \u00d8");
    // Parameter 1 has no label in the table and keeps the engine's name.
    EXPECT_EQ(core->getLiveModelParameterName({Section(6), ParamId(1)}),
              core->section(Section(6)).name(ParamId(1)));
    // No show list gives nullopt, which is not the same as an empty list.
    EXPECT_EQ(core->getOnlyVisibleParametersToShowInLiveMode(Section(6)), std::nullopt);
    ASSERT_TRUE(load(10, 0));
    EXPECT_EQ(core->getParametersToShowInLiveMode(Section(0)), (Ids{0, 1}));
    EXPECT_EQ(core->getLiveModelParameterName({Section(0), ParamId(0)}), "DEPTH");
    EXPECT_EQ(core->getLiveModelParameterName({Section(0), ParamId(1)}), "POWER");
}

TEST_F(LiveMode_, RulesTruncateTheCurrentValueAndReadTheirOperators)
{
    ASSERT_TRUE(load(10, 0)); // a continuous first parameter
    // Builds a rule of one condition on parameter 0.
    const auto rule = [](const char* op, float v) { return std::vector<LiveMode::Condition>{{0, op, v}}; };
    struct Case
    {
        float current;
        const char* op;
        float value;
        bool holds;
    };
    const float top = 1.0f; // the highest position the engine holds
    // The current value loses its fraction before the comparison: 0.99 counts as 0, so it is below
    // 1, equal to 0 and different from 1. The unknown operator "~" and the empty one answer like
    // "=" here: 0 against 0 holds, 0 against 1 does not.
    const Case cases[] = {
        {top, ">=", top, true},    {top, "<", top, false},
        {0.99f, "<", 1.0f, true},  {0.99f, ">=", 1.0f, false},
        {0.99f, "=", 0.0f, true},  {0.99f, "!=", 0.0f, false},
        {0.99f, "!=", 1.0f, true}, {0.99f, "~", 0.0f, true},
        {0.99f, "", 1.0f, false},  {top, "=", float(int(top)), true},
    };
    for (const Case& c : cases)
    {
        set(0, c.current, 0);
        // Kept in a variable because the call takes the rule by address.
        const auto r = rule(c.op, c.value);
        EXPECT_EQ(core->parametersToShowLiveMatchesRule(&r, Section(0)), c.holds)
            << c.current << c.op << c.value;
    }
    // No rule and an empty rule both hold, so a group without conditions is shown.
    EXPECT_TRUE(core->parametersToShowLiveMatchesRule(nullptr, Section(0)));
    const std::vector<LiveMode::Condition> empty;
    EXPECT_TRUE(core->parametersToShowLiveMatchesRule(&empty, Section(0)));
    // The first failing condition decides.
    const std::vector<LiveMode::Condition> both = {{0, "=", 5000.0f}, {0, "<", 5000.0f}};
    // The second condition would hold for the current value, but all of them have to.
    EXPECT_FALSE(core->parametersToShowLiveMatchesRule(&both, Section(0)));
}

TEST_F(LiveMode_, MidiLearnFollowsTheLearnMap)
{
    // Skips instead of failing when the catalogue has not built this amp.
    if (!load(31, RigSection::amp)) GTEST_SKIP() << "amp 31 is not built";
    // 20 and 21 are redirected by the amp's map; 5 is not in it and comes back unchanged.
    for (const auto& [from, to] : {std::pair{20, 28}, {21, 29}, {5, 5}})
        EXPECT_EQ(core->getMidiLearnLiveModelParameter({Section::amp, ParamId(from)}), ParamId(to));
    ASSERT_TRUE(load(79, 0));
    EXPECT_EQ(core->getMidiLearnLiveModelParameter({Section(0), ParamId(4)}), ParamId(4));
}

TEST_F(LiveMode_, AnEmptySectionFallsBackToTheEnginesAnswers)
{
    // Index -1 empties the section.
    core->selectModel(-1, Section(3), false);
    core->takeInPendingModels();
    EXPECT_EQ(core->getOnlyVisibleParametersToShowInLiveMode(Section(3)), std::nullopt);
    // The list is not empty but holds -1, so code that walks it has to expect an id that names no
    // parameter.
    EXPECT_EQ(core->getParametersToShowInLiveMode(Section(3)), (Ids{-1}));
    EXPECT_EQ(core->getLiveModelParameterName({Section(3), ParamId(0)}), "");
    EXPECT_EQ(core->getMidiLearnLiveModelParameter({Section(3), ParamId(7)}), ParamId(7));
}

// A model without a show list: its bypass first, then its showable switches, then its showable
// continuous parameters, each once.
TEST_F(LiveMode_, WithoutAShowListThePageTakesTheModelsOwnParametersLessTheExcluded)
{
    // An effect and the ids that must not be offered on its live page.
    struct Case
    {
        int effect;
        Ids excluded;
    };
    for (const Case& c : {Case{4, {4}}, {74, {0, 10}}, {26, {2, 3}}, {13, {}}})
    {
        ASSERT_TRUE(load(c.effect, 2));
        // Makes sure that the model really has no show list; with one, the rest would test another
        // path.
        ASSERT_EQ(core->getOnlyVisibleParametersToShowInLiveMode(Section(2)), std::nullopt) << c.effect;
        const Ids list = core->getParametersToShowInLiveMode(Section(2));
        const int bypass = core->section(Section(2)).bypassId().value;
        ASSERT_FALSE(list.empty());
        EXPECT_EQ(list.front(), bypass);
        // A set drops repeats, so equal sizes mean that no id is listed twice.
        EXPECT_EQ(std::set<int>(list.begin(), list.end()).size(), list.size()) << c.effect;
        bool continuousSeen = false;
        for (int position = 0; position < core->section(Section(2)).parameterCount(); ++position)
        {
            const int id = core->section(Section(2)).parameterId(position).value;
            const bool excluded = std::ranges::find(c.excluded, id) != c.excluded.end();
            // An excluded bypass still leads the list: this call refuses it, while the list keeps
            // it, hence the exception for the bypass in the next check.
            EXPECT_EQ(core->canParameterBeShownInLiveMode({Section(2), ParamId(id)}), !excluded)
                << c.effect << " " << id;
            EXPECT_EQ(std::ranges::find(list, id) != list.end(), !excluded || id == bypass)
                << c.effect << " " << id;
            // Nothing is excluded outside the effect and amp sections.
            EXPECT_TRUE(core->canParameterBeShownInLiveMode({Section::cab, ParamId(id)}));
        }
        // Starts after the bypass, which leads the list whatever its kind. Once a continuous
        // parameter has been seen, no switch may follow.
        for (size_t i = 1; i < list.size(); ++i)
        {
            const bool isSwitch = core->section(Section(2)).isSwitch(ParamId(list[i]));
            EXPECT_FALSE(isSwitch && continuousSeen) << c.effect << ": switch " << list[i] << " after a knob";
            continuousSeen = continuousSeen || !isSwitch;
        }
    }
}

TEST_F(LiveMode_, TheSwitchingAmpsListsFollowTheirSwitches)
{
    if (!load(30, RigSection::amp)) GTEST_SKIP() << "amp 30 is not built";
    const int amp = RigSection::amp;
    struct Case
    {
        float channel;
        Ids list;
    };
    // Parameter 18 selects the channel. After the shared 25, 18, 22, 23, 24 comes 19 plus the
    // channel, then every third id from the channel's own number: channel 1 gives 20 and then 1,
    // 4, 7, 10, 13, 16.
    for (const Case& c : {Case{2.0f, {25, 18, 22, 23, 24, 21, 2, 5, 8, 11, 14, 17}},
                          {0.0f, {25, 18, 22, 23, 24, 19, 0, 3, 6, 9, 12, 15}},
                          {1.0f, {25, 18, 22, 23, 24, 20, 1, 4, 7, 10, 13, 16}}})
    {
        set(18, c.channel, amp);
        EXPECT_EQ(core->getOnlyVisibleAmpParametersToShowInLiveMode(), c.list) << c.channel;
    }
    EXPECT_TRUE(core->doesModelParameterHideOtherParameters({Section(amp), ParamId(18)}));
    EXPECT_FALSE(core->doesModelParameterHideOtherParameters({Section(amp), ParamId(0)}));
    // The cabinet link is never offered; a parameter in the visible list always is.
    const int cabLink = core->dspBridge().section(Section(amp)).cabId().value;
    const auto visible = core->getOnlyVisibleParametersToShowInLiveMode(Section(amp));
    ASSERT_TRUE(visible);
    // The refusal is tested only when the link is outside the visible list, because being in that
    // list takes precedence.
    if (cabLink >= 0 && std::ranges::find(*visible, cabLink) == visible->end())
    {
        EXPECT_FALSE(core->canParameterBeShownInLiveMode({Section(amp), ParamId(cabLink)}));
    }
    for (int id : *visible)
        EXPECT_TRUE(core->canParameterBeShownInLiveMode({Section(amp), ParamId(id)})) << id;
    ASSERT_TRUE(load(0, amp));
    // The amp call answers with an empty list for amp 0, not with nullopt.
    EXPECT_EQ(core->getOnlyVisibleAmpParametersToShowInLiveMode(), Ids{});
}
