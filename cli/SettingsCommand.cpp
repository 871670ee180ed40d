// `vantor settings`: lists the user settings; `vantor settings KEY VALUE` sets one through the application
// core, which stores it and applies it to the engine.
#include "app/core/AppManager.h"
#include "app/core/UserSettings.h"
#include "cli/Command.h"
#include "cli/ParseNumber.h"
#include "cli/RigRender.h"
#include "platform/services/AppFolders.h"
#include "platform/services/UserDefaults.h"

#include <cstdio>
#include <optional>
#include <string>

namespace
{
// Checks the words first: a wrong count, an unknown key or a value that does not fit is refused
// before the store is opened or the core is started. With no words it then prints each setting as
// the core reports it; with a key and a value it sets the value in the core, writes the store out
// and prints the setting as read back. The setting's kind decides both how its text is parsed and
// how its number is printed, all values being carried as doubles in between.
constexpr const char* usage =
    "usage: vantor settings [KEY VALUE]\n"
    "  without arguments: lists the user settings, one per line: its key and its value\n"
    "  KEY VALUE: sets one, kept for the next runs (flags take yes/no, on/off, true/false or 1/0)";

// Flags count any nonzero value as yes and integers drop their fraction, so 3.7 prints as 3.
// Levels leave the switch for the %g below, which keeps six significant digits.
std::string valueText(const UserSetting& setting, double value)
{
    switch (setting.kind)
    {
    case UserSetting::Kind::flag:
        return value != 0.0 ? "yes" : "no";
    case UserSetting::Kind::integer:
        return std::to_string(int64_t(value));
    case UserSetting::Kind::level:
        break;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The range of a number, as the refusal gives it: " (LOWEST to HIGHEST)"; nothing for a flag.
std::string rangeText(const UserSetting& setting)
{
    if (setting.kind == UserSetting::Kind::flag) return "";
    return " (" + valueText(setting, setting.lowest) + " to " + valueText(setting, setting.highest) + ")";
}

// Gives nothing when the text does not have the form its kind needs. Flag words must match
// exactly, so "Yes" is refused. The range is not looked at here: runSettings asks
// takesUserSettingValue for that.
std::optional<double> parseValue(const UserSetting& setting, const std::string& text)
{
    switch (setting.kind)
    {
    case UserSetting::Kind::flag:
        if (text == "yes" || text == "on" || text == "true" || text == "1") return 1.0;
        if (text == "no" || text == "off" || text == "false" || text == "0") return 0.0;
        return std::nullopt;
    case UserSetting::Kind::integer:
        if (const auto number = cli::parseNumber<int>(text)) return double(*number);
        return std::nullopt;
    case UserSetting::Kind::level:
        break;
    }
    return cli::parseNumber<double>(text);
}

void printSetting(const AppManager& core, const UserSetting& setting)
{
    std::printf("%s %s\n", setting.key, valueText(setting, userSettingValue(core, setting)).c_str());
}

int runSettings(const std::vector<std::string>& args)
{
    if (args.size() > 2) return cli::usageError("settings", cli::refusedWord(args[2]));
    const UserSetting* setting = args.empty() ? nullptr : findUserSetting(args[0]);
    if (!args.empty() && !setting)
        return cli::usageError("settings", args[0].starts_with("-") ? cli::refusedWord(args[0])
                                                                    : "no setting '" + args[0] + "'");
    if (args.size() == 1) return cli::usageError("settings", "'" + args[0] + "' needs a value");
    // A setting that was found means exactly two words by now, since the checks above returned for
    // one word and for more than two; that makes args[1] valid here and in the refusal below.
    const std::optional<double> value = setting ? parseValue(*setting, args[1]) : std::nullopt;
    if (setting && !(value && takesUserSettingValue(*setting, *value)))
    {
        std::fprintf(stderr, "vantor settings: '%s' is not a value of %s%s\n", args[1].c_str(), setting->key,
                     rangeText(*setting).c_str());
        return 2;
    }
    // The store of the folders as they are now (the standard store reads them once per process).
    Platform::UserDefaults store(Platform::currentAppFolders().configuration + "/defaults.xml");
    // The core works on this store through a pointer, so the store is declared first and is
    // destroyed after it.
    const auto core = cli::startOfflineCore(48000.0, 256, false, true, &store);
    if (!setting)
    {
        for (const UserSetting& each : userSettings())
            printSetting(*core, each);
        return 0;
    }
    setUserSetting(*core, *setting, *value);
    // Reported as 1, unlike the 2 of a refused value: the words were right but the setting could
    // not be kept for the next runs.
    if (!store.synchronize())
    {
        std::fprintf(stderr, "vantor settings: cannot write %s\n", store.file().c_str());
        return 1;
    }
    printSetting(*core, *setting);
    return 0;
}

const cli::Registration registration{
    {"settings", "list the user settings; KEY VALUE: set one (kept for the next runs)", &runSettings, usage}};
} // namespace
