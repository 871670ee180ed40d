/*
 * Checks how the settings of the two external inputs are defaulted, changed, announced and stored
 * as one dictionary in the user defaults. A model reads the store when it is built, so the tests
 * write first and then build a new model, over the same store or over a second one opened on the
 * same file.
 */
#include "controllers/TrelkDornBoxSettingsModel.h"

#include "platform/base/XmlUtils.h"
#include "platform/services/UserDefaults.h"
#include "tests/platform/TestFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace
{
using Input = TrelkDornBoxSettingsModel::Input;

struct SettingsModel : TestFolder
{
    Platform::UserDefaults& store()
    {
        // Opened at the first use and not with the fixture, so path() is asked for once the test
        // runs.
        if (!defaults) defaults.emplace(path("defaults.xml"));
        return *defaults;
    }
    // The store as the next launch reads it.
    Platform::UserDefaults relaunched() const { return Platform::UserDefaults(path("defaults.xml")); }
    std::optional<Platform::UserDefaults> defaults;
};
} // namespace

TEST_F(SettingsModel, StartsFromTheDefaultsAndKeepsEveryChangeAcrossALaunch)
{
    TrelkDornBoxSettingsModel model(store());
    // The fields are pedal, momentary, and the lowest and highest output in percent.
    EXPECT_EQ(model.input(0), (Input{true, false, 0, 100}));
    EXPECT_EQ(model.input(1), (Input{true, false, 0, 100}));
    EXPECT_FALSE(store().objectForKey(TrelkDornBoxSettingsModel::defaultsKey)) << "nothing changed yet";

    std::vector<int> told;
    model.onChanged = [&](int number) { told.push_back(number); };
    model.setType(1, false);
    model.setMode(1, true);
    model.setMinOutputValue(1, 80); // above the maximum: stored as set
    model.setMaxOutputValue(1, 30);
    // Only calls that change a value of an existing input are told: four for input 1, and none for
    // this repeat of the default or for input 2.
    model.setMinOutputValue(0, 0); // no change: nothing saved or told
    model.setType(2, false);       // no such input
    EXPECT_EQ(told, (std::vector<int>{1, 1, 1, 1}));

    // Kept as a named object because the model is given a reference to it.
    Platform::UserDefaults next = relaunched();
    const TrelkDornBoxSettingsModel reloaded(next);
    EXPECT_EQ(reloaded.input(0), (Input{true, false, 0, 100}));
    EXPECT_EQ(reloaded.input(1), (Input{false, true, 80, 30}));
    // One dictionary holds both inputs.
    const auto dictionary = XmlUtils::parse(next.stringForKey(TrelkDornBoxSettingsModel::defaultsKey));
    ASSERT_TRUE(dictionary);
    // Four entries for each of two inputs: a save writes the untouched input 0 as well, with its
    // default type as 1.
    EXPECT_EQ(dictionary->children.size(), 8u);
    EXPECT_EQ(dictionary->getChildInt("extPedal1MinOutputValue"), 80);
    EXPECT_EQ(dictionary->getChildInt("extPedal0Type"), 1);
}

TEST_F(SettingsModel, AnUnreadablePartialOrDamagedDictionaryKeepsTheDefaultsOfWhatItLacksOrHoldsDamaged)
{
    struct Case
    {
        const char* stored;
        Input first;
    };
    // Each entry is judged by itself: the second row keeps its good type and maximum, while the
    // third falls back to the default in all four. The last row shows that 100 and 0 are still in
    // range and that a minimum above the maximum is accepted as stored.
    const Case cases[] = {
        {"not a dictionary", {true, false, 0, 100}},
        {"<dict><extPedal0Type>0</extPedal0Type><extPedal0MaxOutputValue>70</extPedal0MaxOutputValue></dict>",
         {false, false, 0, 70}},
        // Damaged entries: not a whole number, or outside 0-100 (0-1 for a choice); a range read as 0
        // would leave the pedal silent, one read beyond 100 would drive a parameter past its top.
        {"<dict><extPedal0Type>pedal</extPedal0Type><extPedal0Mode>2</extPedal0Mode>"
         "<extPedal0MinOutputValue>-5</extPedal0MinOutputValue>"
         "<extPedal0MaxOutputValue>abc</extPedal0MaxOutputValue></dict>",
         {true, false, 0, 100}},
        {"<dict><extPedal0MinOutputValue>40%</extPedal0MinOutputValue>"
         "<extPedal0MaxOutputValue>500</extPedal0MaxOutputValue></dict>",
         {true, false, 0, 100}},
        {"<dict><extPedal0MinOutputValue>100</extPedal0MinOutputValue>"
         "<extPedal0MaxOutputValue>0</extPedal0MaxOutputValue></dict>",
         {true, false, 100, 0}},
    };
    for (const Case& c : cases)
    {
        // Overwrites the previous row's dictionary, and comes before the model is built because
        // the constructor does the reading.
        store().set(TrelkDornBoxSettingsModel::defaultsKey, std::string(c.stored));
        const TrelkDornBoxSettingsModel model(store());
        EXPECT_EQ(model.input(0), c.first) << c.stored;
        EXPECT_EQ(model.input(1), (Input{true, false, 0, 100})) << c.stored;
    }
}
