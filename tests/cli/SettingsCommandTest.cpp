// `vantor settings`: the listing, setting one value, and the value kept for the next runs.
#include "tests/cli/CommandRun.h"
#include "tests/platform/TestFolder.h"

#include <filesystem>
#include <string>
#include <vector>

using clitest::runInChild;

namespace
{
// Fixture of the settings tests. Every check of a value goes through lineOf, which cuts one key's
// line out of a listing, so the tests do not depend on the order in which keys are listed.
struct SettingsCommand : TestFolder
{
    // The listing's line of a key, without its end of line; empty when the key is not listed.
    static std::string lineOf(const clitest::ChildRun& run, const std::string& key)
    {
        // The newline put in front lets the first listed key match the same pattern as the others.
        // The space after the key keeps it from matching a longer key that starts with the same
        // letters.
        const std::string text = "\n" + run.output;
        const size_t at = text.find("\n" + key + " ");
        if (at == std::string::npos) return {};
        // `at` is the newline before the key. With "\nlevelIn 0.5\n" it is 0 and the next newline
        // is at 12, so 12 - 0 - 1 = 11 characters are taken. Without a closing newline the length
        // is huge and substr stops at the end of the text.
        return text.substr(at + 1, text.find('\n', at + 1) - at - 1);
    }
};
} // namespace

TEST_F(SettingsCommand, ListsEverySettingWithItsValue)
{
    const auto list = runInChild("settings", {});
    ASSERT_EQ(list.code, 0) << list.output;
    const std::vector<std::string> expected = {"autoSleep no",
                                               "backgroundAudio no",
                                               "noFeedbackMode 2",
                                               "ultraLowBufferSize yes",
                                               "retainSettings yes",
                                               "recorderPreRoll no",
                                               "playbackMonitorMode yes",
                                               "levelIn 0.5",
                                               "levelOut 0.5",
                                               "settingMidiChannel 16",
                                               "matchCab yes",
                                               "toolsMetronomeTempo 120",
                                               "oversampling yes",
                                               "isMultiInputMode no",
                                               "SkyplankHasBeenConnected no",
                                               "lastSelectedFavorite -1",
                                               "builtinMonitoring no"};
    // The key is the part before the first space. A key missing from the listing gives an empty
    // line, which fails the comparison and prints the whole listing.
    for (const std::string& line : expected)
        EXPECT_EQ(lineOf(list, line.substr(0, line.find(' '))), line) << list.output;
}

TEST_F(SettingsCommand, AValueSetIsKeptForTheNextRuns)
{
    struct Case
    {
        const char* key;
        const char* value;
        const char* shown;
    };
    // Each value differs from the one the test above expects with nothing set, so a set that did
    // nothing would show. "off" comes back as "no": a flag is listed in one spelling, whatever
    // word set it.
    for (const Case c : {Case{"levelOut", "0.8", "levelOut 0.8"},
                         {"oversampling", "off", "oversampling no"},
                         {"noFeedbackMode", "1", "noFeedbackMode 1"},
                         {"toolsMetronomeTempo", "90", "toolsMetronomeTempo 90"},
                         {"matchCab", "no", "matchCab no"},
                         {"builtinMonitoring", "yes", "builtinMonitoring yes"}})
    {
        const auto set = runInChild("settings", {c.key, c.value});
        EXPECT_EQ(set.code, 0) << set.output;
        EXPECT_TRUE(set.says(c.shown)) << set.output;
        // A second run lists the value, so it has to come from the store and not from the memory
        // of the run that set it.
        const auto list = runInChild("settings", {});
        EXPECT_EQ(lineOf(list, c.key), c.shown) << list.output;
    }
    // Setting one leaves the others as they were.
    const auto list = runInChild("settings", {});
    // levelOut was set first and five other keys after it, so a later write that dropped earlier
    // values would show here. levelIn was never set.
    EXPECT_EQ(lineOf(list, "levelOut"), "levelOut 0.8");
    EXPECT_EQ(lineOf(list, "levelIn"), "levelIn 0.5");
}

TEST_F(SettingsCommand, UnknownKeysAndBadValuesChangeNothing)
{
    // In order: an unknown key, a word that is no flag, a fraction for a whole number, not a
    // number, text after a number, a missing value and an extra argument.
    const std::vector<std::vector<std::string>> cases{
        {"volume", "1"},         {"autoSleep", "maybe"}, {"noFeedbackMode", "1.5"},
        {"levelIn", "nan"},      {"levelIn", "0.5dB"},   {"levelIn"},
        {"levelIn", "0.5", "x"},
    };
    for (const auto& args : cases)
    {
        const auto run = runInChild("settings", args);
        EXPECT_EQ(run.code, 2) << ::testing::PrintToString(args) << "\n" << run.output;
    }
    // No case before this point stores anything, so the file would exist only if a refused command
    // had written it.
    EXPECT_FALSE(std::filesystem::exists(root / "home/config/defaults.xml"));
}

TEST_F(SettingsCommand, AStoreThatCannotBeWrittenIsReported)
{
    std::filesystem::create_directories(root / "home");
    // The configuration folder is a plain file: no store can be written under it.
    std::FILE* blocker = std::fopen((root / "home/config").c_str(), "w");
    ASSERT_NE(blocker, nullptr);
    std::fclose(blocker);
    // The key and value are valid, so the only thing left to fail is the write.
    const auto run = runInChild("settings", {"levelOut", "0.7"});
    clitest::expectOneLineError(run, "cannot write", "unwritable store");
}
