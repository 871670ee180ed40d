#pragma once

#include <span>
#include <string_view>

class AppManager;

// The user settings as one table, in the order the core registers them (the built-in monitoring last).
// A setting the core has a setter for is read and written through its getter and setter, so the engine
// applies it; the others are values in the store that their owners read.
struct UserSetting
{
    enum class Kind
    {
        flag,
        integer,
        level
    };

    const char* key;
    Kind kind;
    // The values the key takes (a flag 0 or 1).
    double lowest;
    double highest;
    // The core's getter and setter; null for a value kept in the store only.
    double (*get)(const AppManager& core);
    void (*set)(AppManager& core, double value);
};

std::span<const UserSetting> userSettings();
// The setting of that key, or null.
const UserSetting* findUserSetting(std::string_view key);
// Whether the setting takes the value: within its range.
bool takesUserSettingValue(const UserSetting& setting, double value);
// The setting's current value (a flag as 0 or 1).
double userSettingValue(const AppManager& core, const UserSetting& setting);
// Sets it through the core's setter, or stores it and synchronises the store.
void setUserSetting(AppManager& core, const UserSetting& setting, double value);
