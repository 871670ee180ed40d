/*
 * Keeps an ordered list of distinct JSON items and mirrors it in a cache file. Loading and merging
 * both go through one insertion that compares whole items, so repeats are dropped whether they
 * come from the file or the server. Changes stay in memory until store is called, which the caller
 * has to do after merging or removing.
 */
#include "menu/news/NewsList.h"

#include "menu/GlobalMenuUtils.h"
#include "platform/base/FileUtilities.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

bool NewsList::sameItem(const juce::var& a, const juce::var& b)
{
    auto* left = a.getDynamicObject();
    auto* right = b.getDynamicObject();
    if (left == nullptr || right == nullptr)
    {
        if (a.isArray() && b.isArray())
        {
            const auto& x = *a.getArray();
            const auto& y = *b.getArray();
            if (x.size() != y.size()) return false;
            for (int i = 0; i < x.size(); ++i)
                if (!sameItem(x[i], y[i])) return false;
            return true;
        }
        // At least one side is no object here, so equal pointers mean that neither is. The string
        // test is needed because juce::var finds the number 1 and the text "1" equal.
        return left == right && a == b && a.isString() == b.isString();
    }
    const auto& l = left->getProperties();
    const auto& r = right->getProperties();
    // With equal counts, finding each left key on the right proves the key sets equal, whatever
    // their order.
    if (l.size() != r.size()) return false;
    for (int i = 0; i < l.size(); ++i)
        if (!r.contains(l.getName(i)) || !sameItem(l.getValueAt(i), r[l.getName(i)])) return false;
    return true;
}

void NewsList::add(const juce::var& item)
{
    if (std::none_of(list.begin(), list.end(), [&item](const juce::var& listed) { return sameItem(listed, item); }))
        list.push_back(item);
}

void NewsList::load()
{
    // Cleared first, so an unreadable file leaves an empty list and not the former one.
    list.clear();
    std::string text;
    if (!readFileToString(path, text)) return;
    const juce::var parsed = GlobalMenuUtils::parseJson(text);
    if (const auto* items = parsed.getArray())
        for (const juce::var& item : *items)
            add(item);
}

void NewsList::merge(const juce::Array<juce::var>& received, const std::function<void(const std::string&)>& seen)
{
    for (const juce::var& item : received)
    {
        const juce::var id = item.getProperty("ID", {});
        // An item whose id is missing or no string is not reported, but is still added.
        if (seen && id.isString()) seen(id.toString().toStdString());
        add(item);
    }
}

bool NewsList::removeWithId(const std::string& id)
{
    const auto found = std::find_if(list.begin(), list.end(), [&id](const juce::var& item) {
        const juce::var value = item.getProperty("ID", {});
        return value.isString() && value.toString().toStdString() == id;
    });
    if (found == list.end()) return false;
    // A copy is needed: erasing shifts the elements, so a reference into the list would change
    // during the comparison.
    const juce::var removed = *found;
    std::erase_if(list, [&removed](const juce::var& item) { return sameItem(item, removed); });
    return true;
}

void NewsList::removeAt(size_t index)
{
    if (index < list.size()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

bool NewsList::store() const
{
    juce::Array<juce::var> array;
    for (const juce::var& item : list)
        array.add(item);
    const juce::String text = juce::JSON::toString(juce::var(array), false);
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    // A failure to create the folder is not reported by itself; the result is that of the write.
    return writeStringToFile(text.toStdString(), path);
}

void NewsList::deleteCache() const
{
    std::remove(path.c_str());
}
