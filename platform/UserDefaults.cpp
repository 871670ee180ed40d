/*
 * Keeps typed settings by key in memory, with registered defaults behind them, and stores the set
 * values as one XML document. The typed getters convert what objectForKey finds. Changes stay in
 * memory, marked by the changed flag, until synchronize writes the file. The mutex guards the maps
 * and the flag.
 */
#include "platform/UserDefaults.h"

#include "platform/AppFolders.h"
#include "platform/ReplacementFile.h"

#include <juce_core/juce_core.h>

#include <charconv>
#include <cstdio>
#include <filesystem>

namespace Platform
{
namespace
{
constexpr const char* rootTag = "defaults";
constexpr const char* entryTag = "value";

// Indexed by the variant's alternative, so these names must stay in the order of DefaultsValue's
// types; parsedValue reads the same four words back.
const char* kindName(const DefaultsValue& value)
{
    static constexpr const char* names[] = {"bool", "integer", "double", "string"};
    return names[value.index()];
}

// Numbers as the shortest text that reads back to the same value, whatever the locale.
std::string valueText(const DefaultsValue& value)
{
    // Large enough for either number kind: an int64 takes at most 20 characters and a
    // shortest-form double 24.
    char buffer[40];
    std::to_chars_result written{buffer, {}};
    if (const auto* b = std::get_if<bool>(&value)) return *b ? "1" : "0";
    if (const auto* i = std::get_if<std::int64_t>(&value)) written = std::to_chars(buffer, buffer + sizeof buffer, *i);
    else if (const auto* d = std::get_if<double>(&value)) written = std::to_chars(buffer, buffer + sizeof buffer, *d);
    else return std::get<std::string>(value);
    return std::string(buffer, written.ptr);
}

template <typename Number> std::optional<DefaultsValue> parsedNumber(const std::string& text)
{
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number must use up the whole text: "12abc" stops at the "a" and is rejected, as are an
    // empty text and a number out of range.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return DefaultsValue(number);
}

// A value of a kind this store does not know, or one that does not read, is skipped.
std::optional<DefaultsValue> parsedValue(const juce::String& kind, const std::string& text)
{
    if (kind == "bool" && (text == "0" || text == "1")) return DefaultsValue(text == "1");
    if (kind == "integer") return parsedNumber<std::int64_t>(text);
    if (kind == "double") return parsedNumber<double>(text);
    if (kind == "string") return DefaultsValue(text);
    return std::nullopt;
}

std::string documentText(const std::map<std::string, DefaultsValue>& values)
{
    juce::XmlElement root(rootTag);
    for (const auto& [key, value] : values)
    {
        auto* entry = root.createNewChildElement(entryTag);
        entry->setAttribute("key", juce::String::fromUTF8(key.c_str()));
        entry->setAttribute("type", kindName(value));
        entry->setAttribute("value", juce::String::fromUTF8(valueText(value).c_str()));
    }
    return root.toString().toStdString();
}

bool writeWhole(const std::string& path, const std::string& text)
{
    std::error_code error;
    // The error_code overload keeps a failure here from throwing; the result depends on the write
    // alone.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    return replaceFileContents(path, text.data(), text.size());
}
} // namespace

UserDefaults::UserDefaults(std::string file) : path(std::move(file))
{
    load();
}

UserDefaults& UserDefaults::standard()
{
    // Built on the first call, which also reads the file.
    static UserDefaults store(currentAppFolders().configuration + "/defaults.xml");
    return store;
}

// Takes no lock itself, as reload calls it with the mutex held. Unsaved changes are dropped;
// registered defaults stay.
void UserDefaults::load()
{
    values.clear();
    changed = false;
    // Only a regular file is read: a device (or a pipe) may never end.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return;
    const juce::File file(juce::String::fromUTF8(path.c_str()));
    const auto root = juce::XmlDocument::parse(file);
    if (root == nullptr || !root->hasTagName(rootTag))
    {
        // Moved aside so that the next synchronize does not overwrite what the user had; an
        // earlier .unreadable file is replaced. The store then starts empty.
        std::rename(path.c_str(), (path + ".unreadable").c_str());
        return;
    }
    // When a key occurs twice, the last entry that parses wins.
    for (const auto* entry : root->getChildWithTagNameIterator(entryTag))
        if (auto value = parsedValue(entry->getStringAttribute("type"), entry->getStringAttribute("value").toStdString()))
            values[entry->getStringAttribute("key").toStdString()] = std::move(*value);
}

// Adds to earlier registrations, the newer value winning for a repeated key. These values are
// never written to the file.
void UserDefaults::registerDefaults(const std::map<std::string, DefaultsValue>& defaults)
{
    const std::lock_guard lock(mutex);
    for (const auto& [key, value] : defaults)
        registered[key] = value;
}

// A set value hides the registered one, which shows again after remove.
std::optional<DefaultsValue> UserDefaults::objectForKey(const std::string& key) const
{
    const std::lock_guard lock(mutex);
    if (const auto found = values.find(key); found != values.end()) return found->second;
    if (const auto found = registered.find(key); found != registered.end()) return found->second;
    return std::nullopt;
}

// A missing key gives 0. A string gives the number it starts with, so "2.5 dB" reads as 2.5 and
// plain words as 0.
double UserDefaults::doubleForKey(const std::string& key) const
{
    const auto value = objectForKey(key);
    if (!value) return 0.0;
    if (const auto* b = std::get_if<bool>(&*value)) return *b ? 1.0 : 0.0;
    if (const auto* i = std::get_if<std::int64_t>(&*value)) return double(*i);
    if (const auto* d = std::get_if<double>(&*value)) return *d;
    return juce::String::fromUTF8(std::get<std::string>(*value).c_str()).getDoubleValue();
}

std::int64_t UserDefaults::integerForKey(const std::string& key) const
{
    const auto value = objectForKey(key);
    // Integers skip the detour through double, which is exact only up to 2^53: 9007199254740993
    // would come back as 9007199254740992. Other kinds are truncated, 2.9 to 2.
    if (value && std::holds_alternative<std::int64_t>(*value)) return std::get<std::int64_t>(*value);
    return std::int64_t(doubleForKey(key));
}

bool UserDefaults::boolForKey(const std::string& key) const
{
    const auto value = objectForKey(key);
    if (value && std::holds_alternative<std::string>(*value))
    {
        // Strings count as true for "yes" or "true" in either case, or when they start with a
        // nonzero integer; "no", "0" and an empty string are false.
        const juce::String text = juce::String::fromUTF8(std::get<std::string>(*value).c_str()).trim();
        return text.equalsIgnoreCase("yes") || text.equalsIgnoreCase("true") || text.getIntValue() != 0;
    }
    return doubleForKey(key) != 0.0;
}

// A bool comes back as "1" or "0"; a missing key cannot be told from an empty string.
std::string UserDefaults::stringForKey(const std::string& key) const
{
    const auto value = objectForKey(key);
    return value ? valueText(*value) : std::string();
}

void UserDefaults::set(const std::string& key, DefaultsValue value)
{
    const std::lock_guard lock(mutex);
    values[key] = std::move(value);
    // Set even when the value is the same as before, so the next synchronize writes.
    changed = true;
}

void UserDefaults::remove(const std::string& key)
{
    const std::lock_guard lock(mutex);
    // The erase must stand first: after "changed ||" it would be skipped whenever a change was
    // already pending. Removing an absent key leaves the flag as it was.
    changed = values.erase(key) > 0 || changed;
}

bool UserDefaults::synchronize()
{
    const std::lock_guard lock(mutex);
    if (!changed) return true;
    if (!writeWhole(path, documentText(values))) return false;
    // Cleared only after a successful write, so a failed one is tried again by the next
    // synchronize.
    changed = false;
    return true;
}

void UserDefaults::reload()
{
    const std::lock_guard lock(mutex);
    load();
}

} // namespace Platform
