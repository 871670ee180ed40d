/*
 * Holds the settings of the external inputs and keeps them in the user defaults as one XML
 * dictionary. Construction loads the dictionary, checking each setting separately. The setters all
 * go through one edit step that compares, stores, saves and then tells the change handler, so the
 * handler runs when the new value is already in place. Loading does not call the handler.
 */
#include "controllers/TrelkDornBoxSettingsModel.h"

#include "platform/base/XmlUtils.h"
#include "platform/services/UserDefaults.h"

#include <charconv>
#include <memory>
#include <string>

namespace
{
// The dictionary's keys of one input: "extPedal0Type", "extPedal1MaxOutputValue"...
std::string key(int number, const char* setting)
{
    return "extPedal" + std::to_string(number) + setting;
}

bool valid(int number)
{
    return number >= 0 && number < TrelkDornBoxSettingsModel::inputCount;
}

// A stored setting: its whole text a number from 0 to `highest`, else (missing or damaged) `fallback`.
int64_t storedSetting(const XmlUtils::Node& dictionary, const std::string& name, int64_t highest,
                      int64_t fallback)
{
    const std::string text = dictionary.getChildText(name);
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first character that is no digit, so the end is checked too: "50%" is
    // refused although 50 was read. With a highest of 100, "100" is accepted, while "150", "-1"
    // and missing text give the fallback.
    const bool whole = error == std::errc() && end == text.data() + text.size();
    return whole && value >= 0 && value <= highest ? value : fallback;
}
} // namespace

TrelkDornBoxSettingsModel::TrelkDornBoxSettingsModel(Platform::UserDefaults& store) : defaults(store)
{
    load();
}

TrelkDornBoxSettingsModel::Input TrelkDornBoxSettingsModel::input(int number) const
{
    // A number out of range reads as an input with default settings, while the setters ignore it.
    return valid(number) ? inputs[size_t(number)] : Input{};
}

void TrelkDornBoxSettingsModel::setType(int number, bool pedal)
{
    edit(number, [pedal](Input& in) { in.pedal = pedal; });
}

void TrelkDornBoxSettingsModel::setMode(int number, bool momentary)
{
    edit(number, [momentary](Input& in) { in.momentary = momentary; });
}

void TrelkDornBoxSettingsModel::setMinOutputValue(int number, int64_t percent)
{
    edit(number, [percent](Input& in) { in.minOutputValue = percent; });
}

void TrelkDornBoxSettingsModel::setMaxOutputValue(int number, int64_t percent)
{
    edit(number, [percent](Input& in) { in.maxOutputValue = percent; });
}

void TrelkDornBoxSettingsModel::edit(int number, const std::function<void(Input&)>& change)
{
    if (!valid(number)) return;
    // The change is made on a copy so that it can be compared first: setting a value already held
    // neither writes to the store nor calls the handler.
    Input changed = inputs[size_t(number)];
    change(changed);
    if (inputs[size_t(number)] == changed) return;
    inputs[size_t(number)] = changed;
    save();
    if (onChanged) onChanged(number);
}

void TrelkDornBoxSettingsModel::load()
{
    const std::string stored = defaults.stringForKey(defaultsKey);
    if (stored.empty()) return;
    // An unreadable dictionary leaves the defaults, quietly.
    std::string error;
    const std::unique_ptr<XmlUtils::Node> dictionary = XmlUtils::parse(stored, error);
    if (!dictionary) return;
    for (int number = 0; number < inputCount; ++number)
    {
        Input& in = inputs[size_t(number)];
        // A setting the dictionary lacks, or holds damaged, keeps its default.
        const auto read = [&](const char* setting, int64_t highest, int64_t fallback)
        { return storedSetting(*dictionary, key(number, setting), highest, fallback); };
        // The fallback is the value the input already holds, its default at this point, so one
        // damaged setting leaves the others as stored. The flags are stored as 0 or 1, and another
        // number counts as damaged.
        in.pedal = read("Type", 1, in.pedal) != 0;
        in.momentary = read("Mode", 1, in.momentary) != 0;
        in.minOutputValue = read("MinOutputValue", 100, in.minOutputValue);
        in.maxOutputValue = read("MaxOutputValue", 100, in.maxOutputValue);
    }
}

void TrelkDornBoxSettingsModel::save() const
{
    XmlUtils::Node dictionary("dict");
    // Every input is written, not just the edited one, because the new dictionary replaces the
    // stored one whole.
    for (int number = 0; number < inputCount; ++number)
    {
        const Input& in = inputs[size_t(number)];
        dictionary.setChildInt(key(number, "Type"), in.pedal ? 1 : 0);
        dictionary.setChildInt(key(number, "Mode"), in.momentary ? 1 : 0);
        dictionary.setChildInt(key(number, "MinOutputValue"), int(in.minOutputValue));
        dictionary.setChildInt(key(number, "MaxOutputValue"), int(in.maxOutputValue));
    }
    defaults.set(defaultsKey, dictionary.toString());
    defaults.synchronize();
}
