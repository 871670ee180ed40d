#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

namespace Platform
{

using DefaultsValue = std::variant<bool, std::int64_t, double, std::string>;

// The user-defaults store: a key-value store that persists across launches, kept in one file.
//
// Registered defaults are the fallback values of this run only and are never written; values set are
// kept in memory and written by `synchronize`, which replaces the file atomically (a failed write keeps
// the old file and reports false; the values stay set and are written at the next synchronize). Reads
// convert between the kinds the way callers expect: numbers and truth values into each other, numbers
// into text. A file that does not parse (or nests deeper than the XML layer allows) is moved aside
// (".unreadable") rather than overwritten; in one that parses, an entry that does not read is left out and
// the others kept; bytes that are not UTF-8 damage only the entry that holds them. A key or text that is
// not UTF-8 (or holds U+FFFD, which stands for damaged text) is not written.
// Safe to use from any thread except the audio thread.
class UserDefaults
{
public:
    explicit UserDefaults(std::string file);

    // The process-wide store, in the configuration folder ("defaults.xml").
    static UserDefaults& standard();

    void registerDefaults(const std::map<std::string, DefaultsValue>& values);

    // The value set for the key, else the registered one.
    std::optional<DefaultsValue> objectForKey(const std::string& key) const;
    bool boolForKey(const std::string& key) const;
    std::int64_t integerForKey(const std::string& key) const;
    double doubleForKey(const std::string& key) const;
    std::string stringForKey(const std::string& key) const; // empty when absent

    void set(const std::string& key, DefaultsValue value);
    void remove(const std::string& key);

    // Writes the values when they changed since the last write; false when that failed.
    bool synchronize();
    // Rereads the file, dropping values not yet written.
    void reload();

    const std::string& file() const { return path; }

private:
    void load();

    mutable std::mutex mutex;
    std::string path;
    std::map<std::string, DefaultsValue> registered;
    std::map<std::string, DefaultsValue> values;
    bool changed = false;
};

} // namespace Platform
