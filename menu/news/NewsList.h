#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

// The news messages received so far: JSON objects ("ID", "URL", "TITLE", "DESCRIPTION" and any other key),
// each listed once; two items are the same only when all their keys and values are. Kept in a cache file
// as a pretty-printed JSON array, replaced whole after every change.
class NewsList
{
public:
    explicit NewsList(std::string cacheFile) : path(std::move(cacheFile)) {}

    // The cached items; none when the file is missing or not a JSON array.
    void load();
    // Adds the received items that are not listed yet; the ids of all of them reach `seen`.
    void merge(const juce::Array<juce::var>& received, const std::function<void(const std::string&)>& seen);
    // Removes the first item with the id and every item equal to it; false when none has it.
    bool removeWithId(const std::string& id);
    // Removes the item at the index (an item without a usable id is closed this way).
    void removeAt(size_t index);
    bool store() const;
    void deleteCache() const;

    const std::vector<juce::var>& items() const { return list; }
    size_t size() const { return list.size(); }
    const std::string& cachePath() const { return path; }

    static bool sameItem(const juce::var& a, const juce::var& b);

private:
    void add(const juce::var& item);

    std::string path;
    std::vector<juce::var> list;
};
