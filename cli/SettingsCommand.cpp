// `vantor settings`: lists the user settings; `vantor settings KEY VALUE` sets one through the application
// core, which stores it and applies it to the engine.
#include "app/core/AppManager.h"
#include "app/core/UserSettings.h"
#include "cli/Command.h"
#include "cli/ParseNumber.h"
#include "cli/RigRender.h"
#include "platform/AppFolders.h"
#include "platform/UserDefaults.h"

#include <cstdio>
#include <optional>
#include <string>

namespace
{
constexpr const char* usage = "usage: vantor settings [KEY VALUE]";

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
    if (!args.empty() && args.size() != 2)
    {
        std::fprintf(stderr, "%s\n", usage);
        return 2;
    }
    const UserSetting* setting = args.empty() ? nullptr : findUserSetting(args[0]);
    const std::optional<double> value = setting ? parseValue(*setting, args[1]) : std::nullopt;
    if (!args.empty() && !setting)
    {
        std::fprintf(stderr, "vantor settings: no setting '%s'\n", args[0].c_str());
        return 2;
    }
    if (setting && !value)
    {
        std::fprintf(stderr, "vantor settings: '%s' is not a value of %s\n", args[1].c_str(), setting->key);
        return 2;
    }
    // The store of the folders as they are now (the standard store reads them once per process).
    Platform::UserDefaults store(Platform::currentAppFolders().configuration + "/defaults.xml");
    const auto core = cli::startOfflineCore(48000.0, 256, false, true, &store);
    if (!setting)
    {
        for (const UserSetting& each : userSettings())
            printSetting(*core, each);
        return 0;
    }
    setUserSetting(*core, *setting, *value);
    if (!store.synchronize())
    {
        std::fprintf(stderr, "vantor settings: cannot write %s\n", store.file().c_str());
        return 1;
    }
    printSetting(*core, *setting);
    return 0;
}

const cli::Registration registration{
    {"settings", "list the user settings; KEY VALUE: set one (kept for the next runs)", &runSettings}};
} // namespace
