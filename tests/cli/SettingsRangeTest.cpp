// `vantor settings KEY VALUE` refuses a number outside the key's range and stores the values at its ends.
#include "app/core/UserSettings.h"
#include "tests/cli/CommandRun.h"
#include "tests/platform/TestFolder.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using clitest::runInChild;

namespace
{
using SettingsRange = TestFolder;

// A value as the command takes it and the listing shows it.
std::string text(const UserSetting& setting, double value)
{
    if (setting.kind == UserSetting::Kind::integer) return std::to_string(static_cast<long long>(value));
    char number[32];
    std::snprintf(number, sizeof number, "%g", value);
    return number;
}
} // namespace

// The values the users stored, each refused with its key and range named.
TEST_F(SettingsRange, ValuesBeyondAKeysRangeAreRefusedAndNothingIsStored)
{
    struct Case
    {
        const char* key;
        const char* value;
        const char* range;
    };
    for (const Case c : {Case{"levelOut", "5", "(0 to 1)"},
                         {"levelOut", "-0.01", "(0 to 1)"},
                         {"levelIn", "1e300", "(0 to 1)"},
                         {"levelIn", "inf", "(0 to 1)"},
                         {"settingMidiChannel", "999", "(0 to 16)"},
                         {"settingMidiChannel", "-1", "(0 to 16)"},
                         {"toolsMetronomeTempo", "0", "(55 to 240)"},
                         {"toolsMetronomeTempo", "-120", "(55 to 240)"},
                         {"toolsMetronomeTempo", "241", "(55 to 240)"},
                         {"noFeedbackMode", "3", "(0 to 2)"},
                         {"lastSelectedFavorite", "128", "(-1 to 127)"},
                         {"lastSelectedFavorite", "-2", "(-1 to 127)"}})
    {
        const auto run = runInChild("settings", {c.key, c.value});
        const std::string what = std::string(c.key) + " " + c.value;
        EXPECT_EQ(run.code, 2) << what << "\n" << run.output;
        EXPECT_TRUE(run.says("'" + std::string(c.value) + "' is not a value of " + c.key + " " + c.range))
            << what << "\n" << run.output;
    }
    EXPECT_FALSE(std::filesystem::exists(root / "home/config/defaults.xml"));
}

// Over every numeric setting: both ends are stored, a step beyond either is refused.
TEST_F(SettingsRange, EveryNumericKeyTakesTheEndsOfItsRangeAndNothingBeyond)
{
    for (const UserSetting& setting : userSettings())
    {
        if (setting.kind == UserSetting::Kind::flag) continue;
        const double step = setting.kind == UserSetting::Kind::integer ? 1.0 : 0.001;
        for (const double end : {setting.lowest, setting.highest})
        {
            const auto set = runInChild("settings", {setting.key, text(setting, end)});
            EXPECT_EQ(set.code, 0) << setting.key << " " << end << "\n" << set.output;
            EXPECT_TRUE(set.says(std::string(setting.key) + " " + text(setting, end))) << set.output;
        }
        for (const double beyond : {setting.lowest - step, setting.highest + step})
            EXPECT_EQ(runInChild("settings", {setting.key, text(setting, beyond)}).code, 2)
                << setting.key << " " << beyond;
    }
}
