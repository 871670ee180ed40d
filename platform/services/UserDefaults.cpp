#include "platform/services/UserDefaults.h"

#include "platform/base/ReplacementFile.h"
#include "platform/base/XmlUtils.h"
#include "platform/services/AppFolders.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Platform
{
namespace
{
constexpr const char* rootTag = "defaults";
constexpr const char* entryTag = "value";

const char* kindName(const DefaultsValue& value)
{
    static constexpr const char* names[] = {"bool", "integer", "double", "string"};
    return names[value.index()];
}

// Numbers as the shortest text that reads back to the same value, whatever the locale.
std::string valueText(const DefaultsValue& value)
{
    char buffer[40];
    std::to_chars_result written{buffer, {}};
    if (const auto* b = std::get_if<bool>(&value)) return *b ? "1" : "0";
    if (const auto* i = std::get_if<std::int64_t>(&value)) written = std::to_chars(buffer, buffer + sizeof buffer, *i);
    else if (const auto* d = std::get_if<double>(&value)) written = std::to_chars(buffer, buffer + sizeof buffer, *d);
    else return std::get<std::string>(value);
    return std::string(buffer, written.ptr);
}

std::string_view trimmed(std::string_view text)
{
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

// The number the text starts with after white space and a plus sign; 0 when none does, the nearest end
// of the type's range when it is too large.
template <typename Number> Number leadingNumber(const std::string& text)
{
    std::string_view rest = trimmed(text);
    if (rest.starts_with('+')) rest.remove_prefix(1);
    Number number{};
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
    if (error == std::errc::result_out_of_range && std::is_integral_v<Number>)
        return rest.starts_with('-') ? std::numeric_limits<Number>::min() : std::numeric_limits<Number>::max();
    return error == std::errc() ? number : Number{};
}

template <typename Number> std::optional<DefaultsValue> parsedNumber(const std::string& text)
{
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return DefaultsValue(number);
}

// A value of a kind this store does not know, or one that does not read, is skipped.
std::optional<DefaultsValue> parsedValue(const std::string& kind, const std::string& text)
{
    if (kind == "bool" && (text == "0" || text == "1")) return DefaultsValue(text == "1");
    if (kind == "integer") return parsedNumber<std::int64_t>(text);
    if (kind == "double") return parsedNumber<double>(text);
    if (kind == "string") return DefaultsValue(text);
    return std::nullopt;
}

// What stands in for bytes that are no UTF-8 an XML file can hold, so that the rest of a file still reads;
// an entry holding it is left out.
constexpr std::string_view damaged = "\xEF\xBF\xBD"; // U+FFFD

// The length of the character at `at` when it is UTF-8 that an XML file can hold (the shortest form of a
// character up to U+10FFFF other than a surrogate, U+FFFE, U+FFFF or a control but tab, line feed and
// carriage return), else 0.
size_t xmlCharacterLength(std::string_view text, size_t at)
{
    static constexpr std::uint32_t shortest[] = {0, 0x80, 0x800, 0x10000};
    const auto lead = static_cast<unsigned char>(text[at]);
    const int more = lead < 0x80           ? 0
                     : (lead >> 5) == 0x6  ? 1
                     : (lead >> 4) == 0xE  ? 2
                     : (lead >> 3) == 0x1E ? 3
                                           : -1;
    if (more < 0 || text.size() - at <= size_t(more)) return 0;
    std::uint32_t code = lead & (0x7Fu >> more);
    for (size_t k = 1; k <= size_t(more); ++k)
    {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3Fu);
    }
    const bool control = code < 0x20 && code != '\t' && code != '\n' && code != '\r';
    if (control || code < shortest[more] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) ||
        code == 0xFFFE || code == 0xFFFF)
        return 0;
    return size_t(more) + 1;
}

// The text with every byte that does not start an XML character replaced by `damaged`.
std::string repaired(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();)
    {
        const size_t length = xmlCharacterLength(text, at);
        out += length > 0 ? text.substr(at, length) : damaged;
        at += length > 0 ? length : 1;
    }
    return out;
}

bool isSound(std::string_view text)
{
    return !text.empty() && repaired(text) == text && text.find(damaged) == std::string_view::npos;
}

// Entries whose key or text is not sound are left out: they would not read back.
std::string documentText(const std::map<std::string, DefaultsValue>& values)
{
    XmlUtils::Node root(rootTag);
    for (const auto& [key, value] : values)
    {
        const std::string text = valueText(value);
        if (!isSound(key) || (!text.empty() && !isSound(text))) continue;
        auto* entry = root.addChild(entryTag);
        entry->attributes = {{"key", key}, {"type", kindName(value)}, {"value", text}};
    }
    return root.toString();
}

bool readWholeFile(const std::string& path, std::string& text)
{
    std::ifstream file(path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(file), {});
    return file.is_open() && !file.bad();
}

bool writeWhole(const std::string& path, const std::string& text)
{
    std::error_code error;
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
    static UserDefaults store(currentAppFolders().configuration + "/defaults.xml");
    return store;
}

// The settings file is read through the depth-limited tree; an entry without a key, with damaged text, of
// an unknown kind or with a value that does not read is left out, the others are kept.
void UserDefaults::load()
{
    values.clear();
    changed = false;
    // Only a regular file is read: a device (or a pipe) may never end.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return;
    std::string text, reason;
    const bool read = readWholeFile(path, text);
    const auto root = read ? XmlUtils::parse(repaired(text), reason) : nullptr;
    if (root == nullptr || root->name != rootTag)
    {
        if (read) std::rename(path.c_str(), (path + ".unreadable").c_str());
        return;
    }
    std::vector<XmlUtils::Node*> entries;
    root->findChildren(entryTag, entries);
    for (const XmlUtils::Node* entry : entries)
    {
        const auto attribute = [entry](const char* name)
        {
            const auto found = entry->attributes.find(name);
            return found == entry->attributes.end() ? std::string() : found->second;
        };
        const std::string key = attribute("key"), stored = attribute("value");
        if (!isSound(key) || stored.find(damaged) != std::string::npos) continue;
        if (auto value = parsedValue(attribute("type"), stored)) values[key] = std::move(*value);
    }
}

void UserDefaults::registerDefaults(const std::map<std::string, DefaultsValue>& defaults)
{
    const std::lock_guard lock(mutex);
    for (const auto& [key, value] : defaults)
        registered[key] = value;
}

std::optional<DefaultsValue> UserDefaults::objectForKey(const std::string& key) const
{
    const std::lock_guard lock(mutex);
    if (const auto found = values.find(key); found != values.end()) return found->second;
    if (const auto found = registered.find(key); found != registered.end()) return found->second;
    return std::nullopt;
}

double UserDefaults::doubleForKey(const std::string& key) const
{
    const auto value = objectForKey(key);
    if (!value) return 0.0;
    if (const auto* b = std::get_if<bool>(&*value)) return *b ? 1.0 : 0.0;
    if (const auto* i = std::get_if<std::int64_t>(&*value)) return double(*i);
    if (const auto* d = std::get_if<double>(&*value)) return *d;
    return leadingNumber<double>(std::get<std::string>(*value));
}

std::int64_t UserDefaults::integerForKey(const std::string& key) const
{
    const auto value = objectForKey(key);
    if (value && std::holds_alternative<std::int64_t>(*value)) return std::get<std::int64_t>(*value);
    // Held to the integers a double converts to: 1e300 stands at the largest, NaN at 0.
    const double number = doubleForKey(key);
    constexpr double limit = 0x1p63;
    return number >= limit ? INT64_MAX : number > -limit ? std::int64_t(number) : number < 0 ? INT64_MIN : 0;
}

bool UserDefaults::boolForKey(const std::string& key) const
{
    const auto value = objectForKey(key);
    if (value && std::holds_alternative<std::string>(*value))
    {
        std::string word = std::string(trimmed(std::get<std::string>(*value)));
        std::transform(word.begin(), word.end(), word.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        return word == "yes" || word == "true" || leadingNumber<std::int64_t>(word) != 0;
    }
    return doubleForKey(key) != 0.0;
}

std::string UserDefaults::stringForKey(const std::string& key) const
{
    const auto value = objectForKey(key);
    return value ? valueText(*value) : std::string();
}

void UserDefaults::set(const std::string& key, DefaultsValue value)
{
    const std::lock_guard lock(mutex);
    // Setting the value a key already holds changes nothing to write.
    const auto held = values.find(key);
    if (held != values.end() && held->second == value) return;
    values[key] = std::move(value);
    changed = true;
}

void UserDefaults::remove(const std::string& key)
{
    const std::lock_guard lock(mutex);
    changed = values.erase(key) > 0 || changed;
}

bool UserDefaults::synchronize()
{
    const std::lock_guard lock(mutex);
    if (!changed) return true;
    if (!writeWhole(path, documentText(values))) return false;
    changed = false;
    return true;
}

void UserDefaults::reload()
{
    const std::lock_guard lock(mutex);
    load();
}

} // namespace Platform
