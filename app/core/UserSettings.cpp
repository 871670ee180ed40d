/*
 * Describes the user settings in one constant table and reads, checks and writes them by its
 * entries. An entry either carries a getter and setter of AppManager or leaves both null, and then
 * its value lives in the user defaults under its key. userSettingValue() and setUserSetting()
 * choose between the two ways by that pointer. Setting does not check the range, so callers run
 * takesUserSettingValue() first.
 */
#include "app/core/UserSettings.h"

#include "app/core/AppManager.h"
#include "app/storage/PresetsManager.h"
#include "controllers/MidiBinding.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace
{
using Kind = UserSetting::Kind;

// The member functions are template arguments, so the lambdas capture nothing and convert to the
// plain function pointers of UserSetting, which also lets the table be constant. Values cross as
// double: for a bool anything but zero becomes true, and for an int the fraction is cut off.
template <class T, T (AppManager::*get)() const, void (AppManager::*set)(T)>
constexpr UserSetting through(const char* key, Kind kind, double lowest = 0.0, double highest = 1.0)
{
    return {key, kind, lowest, highest, [](const AppManager& core) { return double((core.*get)()); },
            [](AppManager& core, double value) { (core.*set)(T(value)); }};
}

// A value that its owner reads from the store.
constexpr UserSetting stored(const char* key, Kind kind, double lowest = 0.0, double highest = 1.0)
{
    return {key, kind, lowest, highest, nullptr, nullptr};
}

// The ranges: feedback protection off, on or automatic; levels of -20 to +20 dB (0.5 is 0 dB); receive
// channels 0-15 or every channel; the tempo controls' beats per minute; no favourite slot or one of them.
constexpr double lastNoFeedbackMode = 2.0;
constexpr double lastMidiChannel = MidiBinding::omniChannel;
constexpr double slowestTempo = 55.0;
constexpr double fastestTempo = 240.0;
// Slots count from 0, so the last one is the count less one; -1 in the table stands for no
// favourite.
constexpr double lastFavorite = PresetsManager::favoriteSlotCount - 1;

// For a stored() entry the key is also the name in the user defaults, so renaming it would leave
// the saved value behind. Keys have to be unique, as the search stops at the first match.
constexpr std::array table{
    through<bool, &AppManager::getAutoSleep, &AppManager::setAutoSleep>("autoSleep", Kind::flag),
    through<bool, &AppManager::getBackgroundAudio, &AppManager::setBackgroundAudio>("backgroundAudio",
                                                                                    Kind::flag),
    through<int, &AppManager::getNoFeedbackMode, &AppManager::setNoFeedbackMode>("noFeedbackMode",
                                                                                 Kind::integer, 0.0,
                                                                                 lastNoFeedbackMode),
    through<bool, &AppManager::getUltraLowBufferSize, &AppManager::setUltraLowBufferSize>(
        "ultraLowBufferSize", Kind::flag),
    through<bool, &AppManager::getRetainSettings, &AppManager::setRetainSettings>("retainSettings",
                                                                                  Kind::flag),
    through<bool, &AppManager::getPrerollEnabled, &AppManager::setPrerollEnabled>("recorderPreRoll",
                                                                                  Kind::flag),
    through<bool, &AppManager::getMonitorDuringPlayback, &AppManager::setMonitorDuringPlayback>(
        "playbackMonitorMode", Kind::flag),
    through<float, &AppManager::getInputLevel, &AppManager::setInputLevel>("levelIn", Kind::level, 0.0, 1.0),
    through<float, &AppManager::getOutputLevel, &AppManager::setOutputLevel>("levelOut", Kind::level, 0.0,
                                                                             1.0),
    stored("settingMidiChannel", Kind::integer, 0.0, lastMidiChannel),
    stored("matchCab", Kind::flag),
    stored("toolsMetronomeTempo", Kind::integer, slowestTempo, fastestTempo),
    through<bool, &AppManager::getOversamplingEnabled, &AppManager::setOversamplingEnabled>("oversampling",
                                                                                            Kind::flag),
    through<bool, &AppManager::getIsMultiInputMode, &AppManager::setIsMultiInputMode>("isMultiInputMode",
                                                                                      Kind::flag),
    stored("SkyplankHasBeenConnected", Kind::flag),
    stored("lastSelectedFavorite", Kind::integer, -1.0, lastFavorite),
    through<bool, &AppManager::getBuiltinMonitoring, &AppManager::setBuiltinMonitoring>("builtinMonitoring",
                                                                                        Kind::flag),
};
} // namespace

std::span<const UserSetting> userSettings()
{
    return table;
}

const UserSetting* findUserSetting(std::string_view key)
{
    // The match is exact, including case. The pointer leads into the static table, so it stays
    // valid and nobody has to free it.
    const auto found =
        std::find_if(table.begin(), table.end(), [&](const UserSetting& s) { return s.key == key; });
    return found == table.end() ? nullptr : &*found;
}

bool takesUserSettingValue(const UserSetting& setting, double value)
{
    // Both ends belong to the range, and NaN fails both comparisons and is refused. Whole numbers
    // are not demanded: 1.5 passes for a range of 0 to 2 and is cut to 1 when it is set.
    return value >= setting.lowest && value <= setting.highest;
}

// The values kept in the store only are flags and integers.
double userSettingValue(const AppManager& core, const UserSetting& setting)
{
    if (setting.get) return setting.get(core);
    const Platform::UserDefaults& store = core.userDefaults();
    return setting.kind == Kind::flag ? double(store.boolForKey(setting.key))
                                      : double(store.integerForKey(setting.key));
}

void setUserSetting(AppManager& core, const UserSetting& setting, double value)
{
    // The owner's setter does all the work here; the user defaults are not touched by this
    // function.
    if (setting.set) return setting.set(core, value);
    Platform::UserDefaults& store = core.userDefaults();
    // Anything but a flag is written as an integer, cut toward zero, so a tempo of 120.9 is kept
    // as 120. A level of 0.5 would become 0, which is why levels need a getter and setter.
    if (setting.kind == Kind::flag)
        store.set(setting.key, value != 0.0);
    else
        store.set(setting.key, std::int64_t(value));
    // Reached only for values kept in the store, after either kind of write.
    store.synchronize();
}
