/*
 * Follows amp values and whole rigs between preset files and the running core. The first test
 * calls the static conversion on bare value lists; the others start a core with recorded
 * controllers and then work through it or through the shared presets manager. Version 4 is the
 * dividing line: presets below it have their amp values rescaled, later ones are taken as stored.
 * Loading runs one path: the load is announced, the document is read, its values are converted if
 * old, and the sections and MIDI bindings change. The core has to be started before the presets
 * manager loads anything, because the core applies the result.
 */
#include "tests/app/core/RecordingControllers.h"

#include "platform/base/FileUtilities.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace names = Platform::Notifications;

namespace
{
struct PresetBridge : RecordedCoreTest
{
    // A preset file with the amp's code and values and the version given ("" for none).
    std::string ampPreset(const std::string& code, float first, const std::string& version)
    {
        // Only the version enters the name, so "3" and "4" give amp3.xml and amp4.xml side by
        // side, while two calls with the same version share one path.
        const std::string file = path("amp" + version + ".xml");
        // An empty version drops the element altogether instead of writing an empty one.
        const std::string versionElement = version.empty() ? "" : "<version>" + version + "</version>";
        // EXPECT and not ASSERT: the fatal macros return without a value, which a function
        // returning a string cannot do. std::to_string writes six decimals, so 0.8f goes out as
        // 0.800000.
        EXPECT_TRUE(writeStringToFile(
            "<singlepreset>" + versionElement + "<sections><section><id>amp</id>" + "<stompamp>" + code +
                "</stompamp><count>1</count><params><param><value>" + std::to_string(first) +
                "</value></param></params></section></sections></singlepreset>",
            file));
        return file;
    }
};

} // namespace

TEST(PresetAmpConversion, OlderScalesAreBroughtToTheCurrentOne)
{
    struct Case
    {
        int amp;
        std::vector<float> values, converted;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The position matters as much as the amp: 0.8 becomes 0.2 at position 4 for amp 1 but at
    // position 5 for amp 2. The other positions in a row show that the rule leaves its neighbours
    // alone. Amp 3 changes two positions, 0.8 to 0.2 and 0.64 to 0.4.
    const Case cases[] = {
        {0, {1, 1, 1, 1, 1, 1}, {0.18f, 1, 1, 1, 1, 0.25f}},
        {1, {1, 1, 1, 1, 0.8f, 1}, {1, 1, 1, 1, 0.2f, 1}},
        {2, {1, 1, 1, 1, 1, 0.8f}, {1, 1, 1, 1, 1, 0.2f}},
        {3, {0, 0, 0, 0, 0, 0.8f, 0.64f}, {0, 0, 0, 0, 0, 0.2f, 0.4f}},
        {6, {0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0.2f}},
        {8, {0, 0, 0, 0, 0.6f}, {0, 0, 0, 0, 0.3f}},
        {9, {0.6f}, {0.3f}},
        {16, {0, 0, 0, 0, 0, 0.25f}, {0, 0, 0, 0, 0, 0.25f}},
        {17, {0.8f, 0.5f}, {0.2f, 0.5f}},
        {4, {1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1}}, // no rule
        {31, {0.5f}, {0.5f}},
        // A list shorter than a rule reaches: only the positions it has change.
        {3, {0, 0, 0, 0, 0, 0.8f}, {0, 0, 0, 0, 0, 0.2f}},
        {0, {1}, {0.18f}},
        {16, {}, {}},
    };
    for (const Case& c : cases)
    {
        // The conversion works in place, so it gets a copy of the constant row.
        std::vector<float> values = c.values;
        AppManager::convertAmpParameters(c.amp, values);
        // Fatal, because the loop below indexes both lists by the length of the first.
        ASSERT_EQ(values.size(), c.converted.size()) << c.amp;
        for (size_t i = 0; i < values.size(); ++i)
            EXPECT_FLOAT_EQ(values[i], c.converted[i]) << "amp " << c.amp << " value " << i;
    }
    // NaN equals nothing, itself included, so it cannot sit in the table and is checked with isnan
    // instead. Position 5 is the one amp 16's rule looks at.
    std::vector<float> notANumber = {0, 0, 0, 0, 0, nan};
    AppManager::convertAmpParameters(16, notANumber);
    EXPECT_TRUE(std::isnan(notANumber[5]));
}

TEST_F(PresetBridge, OnlyPresetsBelowTheCurrentVersionAreConverted)
{
    AppManager& app = startRecorded();
    struct Case
    {
        float version;
        const char* code;
        float first;
    };
    // Below 4 the first value of amp 0 becomes 1 × 0.18 = 0.18; from 4 on it stays 1. NaN is not
    // below anything, so such a preset is left alone, and so is one whose amp code is empty.
    const Case cases[] = {
        {3.0f, "clean", 0.18f},
        {0.0f, "clean", 0.18f},
        {3.99f, "0", 0.18f}, // a model index as its code
        {4.0f, "clean", 1.0f},
        {5.0f, "clean", 1.0f},
        {std::numeric_limits<float>::quiet_NaN(), "clean", 1.0f},
        {3.0f, "", 1.0f},
        {3.0f, "metal150", 1.0f}, // amp 16's rule leaves value 0
    };
    for (const Case& c : cases)
    {
        SinglePreset preset;
        preset.version = c.version;
        // Six values let a rule that reaches position 5 run, although only position 0 is compared.
        preset.sections[RigSection::amp] = {c.code, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}};
        app.convertPreset(preset);
        EXPECT_FLOAT_EQ(preset.sections[RigSection::amp].values[0], c.first) << c.version << " " << c.code;
    }
}

TEST_F(PresetBridge, APresetNamesItsModelsByGearCodeOrByNumber)
{
    AppManager& app = startRecorded();
    SinglePreset preset;
    preset.sections[0].code = "chorus";
    preset.sections[1].code = "12";
    preset.sections[2].code = "nocode";
    preset.sections[RigSection::amp].code = "lead";
    preset.sections[6].code = "lead"; // an amp's code names no effect: not a number either
    // The answer -1 means no model: sections 3 and 7 were given no code, and 8 and -1 lie outside
    // the rig. A code that is neither known for its section nor a number reads as 0, so "lead" is
    // 2 for the amp but 0 in section 6.
    const std::pair<int, int> cases[] = {{0, 6}, {1, 12}, {2, 0},  {3, -1}, {4, 2},
                                         {6, 0}, {7, -1}, {8, -1}, {-1, -1}};
    for (const auto& [section, index] : cases)
        EXPECT_EQ(app.presetsManagerModelIndexInPreset(preset, section), index) << section;
}

TEST_F(PresetBridge, APresetAppliesThroughThePresetsManagerWithItsBindings)
{
    AppManager& app = startRecorded();
    controllers->associations = {{"Mix", {Section(2), ParamId(1)}, 20}};
    // Choosing a model brings in the section's associations, so they must be set first. The
    // assertion after it matters: if the list were empty already, finding it empty after the load
    // would prove nothing.
    app.selectModel(6, Section(2), false);
    ASSERT_FALSE(app.lastMidiAssociationsInSection(Section(2)).empty());
    int aboutToLoad = 0;
    auto& centre = Platform::NotificationCenter::shared();
    const int token = centre.addObserver(names::Core::presetAboutToLoad, [&](const auto&) { ++aboutToLoad; });

    PresetsManager& presets = *PresetsManager::shared();
    EXPECT_TRUE(presets.loadFromFile(ampPreset("clean", 0.8f, "3"), false));
    EXPECT_EQ(app.section(Section::amp).model().index, 0);
    EXPECT_FLOAT_EQ(app.section(Section::amp).value(ParamId(0)), 0.144f); // converted: 0.8 × 0.18
    EXPECT_TRUE(app.lastMidiAssociationsInSection(Section(2)).empty());
    // One document was handed to the controllers; the recorded word is the root element of the
    // file written above.
    EXPECT_EQ(controllers->readFrom, std::vector<std::string>{"singlepreset"});

    EXPECT_TRUE(presets.loadFromFile(ampPreset("clean", 0.8f, "4"), false));
    EXPECT_FLOAT_EQ(app.section(Section::amp).value(ParamId(0)), 0.8f);

    // No document: still applied (a blank record), bindings kept, and the answer is no.
    EXPECT_FALSE(presets.loadFromFile(path("missing.xml"), false));
    // Two documents read but three loads announced: the absent file is announced too, yet gives
    // the controllers nothing to read.
    EXPECT_EQ(controllers->readFrom.size(), 2u);
    EXPECT_EQ(aboutToLoad, 3);
    // The centre is shared and outlives the test, while the observer writes to a local counter, so
    // it has to be removed before the function ends.
    centre.removeObserver(token);
}

TEST_F(PresetBridge, TheSavedRigComesBackAsItWas)
{
    AppManager& app = startRecorded();
    app.selectModel(6, Section(1), false);
    app.selectModel(0, Section::amp, false);
    // Chosen models wait until they are taken in. The bypass and the value below are meant for the
    // new models, so this comes first.
    app.takeInPendingModels();
    app.apply(ParameterChange::bypass(Section(1), false));
    app.apply(ParameterChange::set({Section::amp, app.section(Section::amp).parameterId(0)}, 0.37f));
    // Read from the rig and not fixed as a number: whatever cabinet is there now has to come back.
    const int cabinet = app.section(Section::cab).model().index;

    PresetsManager& presets = *PresetsManager::shared();
    ASSERT_TRUE(presets.saveToFile(path("saved.xml")));
    std::string text;
    ASSERT_TRUE(readFileToString(path("saved.xml"), text));
    // The version written is what protects the values on the way back: at 4 the load leaves 0.37
    // alone, whereas below 4 this amp's first value would return as 0.37 × 0.18 = 0.0666.
    for (const char* part : {"<valid>1</valid>", "<version>4.00000000</version>",
                             "<stompamp>clean</stompamp>", "<stompamp>chorus</stompamp>", "<midibindings>"})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;

    // Moves both sections to other models, so the load has something to undo; without this the
    // checks below would pass even if it did nothing.
    app.selectModel(9, Section(1), false);
    app.selectModel(2, Section::amp, false);
    app.takeInPendingModels();
    ASSERT_TRUE(presets.loadFromFile(path("saved.xml"), false));
    EXPECT_EQ(app.section(Section(1)).model().index, 6);
    EXPECT_FALSE(app.section(Section(1)).isBypassed());
    EXPECT_EQ(app.section(Section::amp).model().index, 0);
    EXPECT_FLOAT_EQ(app.section(Section::amp).value(app.section(Section::amp).parameterId(0)), 0.37f);
    EXPECT_EQ(app.section(Section::cab).model().index, cabinet);
    EXPECT_EQ(presets.modelIndexForPresetFile(path("saved.xml"), 1), 6);
}
