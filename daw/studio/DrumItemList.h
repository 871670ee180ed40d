#pragma once

#include "daw/Transport.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

// Where a drum item sits on the project's beats: from startBeat to endBeat, current over
// [startBeat + activeFrom, startBeat + activeTo).
struct DrumItemPlace
{
    int32_t id = 0;
    float startBeat = 0.0f;
    float endBeat = 0.0f;
    float activeFrom = 0.0f;
    float activeTo = 0.0f;

    bool isActiveAt(double beat) const
    {
        return double(startBeat + activeFrom) <= beat && beat < double(startBeat + activeTo);
    }
};

// The items of a drum player in start order, and the one under the play position. A new item goes after
// every item that starts no later, so equal starts keep the order of adding. The owner guards it with its
// lock; nothing here allocates but adding.
template <typename Item> class DrumItemList
{
public:
    void add(std::unique_ptr<Item> item)
    {
        const auto at = std::upper_bound(items.begin(), items.end(), item->startBeat,
                                         [](float start, const std::unique_ptr<Item>& i)
                                         { return start < i->startBeat; });
        items.insert(at, std::move(item));
    }
    void removeAt(int index)
    {
        if (index >= 0 && index < size()) items.erase(items.begin() + index);
    }
    void clear() { items.clear(); }
    Item* find(int32_t id) const
    {
        for (const auto& item : items)
            if (item->id == id) return item.get();
        return nullptr;
    }
    int indexOf(const Item* item) const
    {
        for (int i = 0; i < size(); ++i)
            if (items[size_t(i)].get() == item) return i;
        return -1;
    }
    // Takes the item out and adds it again at its current start.
    void moveToSortedPlace(int32_t id)
    {
        const int index = indexOf(find(id));
        if (index < 0) return;
        auto item = std::move(items[size_t(index)]);
        items.erase(items.begin() + index);
        add(std::move(item));
    }
    // The first item whose active range holds the beat, or -1.
    int activeAt(double beat) const
    {
        for (int i = 0; i < size(); ++i)
            if (items[size_t(i)]->isActiveAt(beat)) return i;
        return -1;
    }
    // The first item that becomes current inside the block of n samples from the play position, or -1.
    int startingWithin(const QN::DAW::Transport& transport, int n) const
    {
        const int64_t position = transport.getSamplePosition();
        for (int i = 0; i < size(); ++i)
        {
            const auto& item = *items[size_t(i)];
            const auto start = int64_t(transport.beatsToSamples(item.startBeat + item.activeFrom));
            if (position <= start && start < position + n) return i;
        }
        return -1;
    }
    void updateCurrent(const QN::DAW::Transport* transport)
    {
        current = transport != nullptr ? activeAt(transport->getPositionInBeats()) : -1;
    }
    int size() const { return int(items.size()); }
    Item& at(int index) const { return *items[size_t(index)]; }
    int current = -1;

private:
    std::vector<std::unique_ptr<Item>> items;
};

// What both drum players share: their items under one lock and the transport they follow. Edits take the
// lock (message thread); a player's block only tries it.
template <typename Item> class DrumPlayerItems
{
public:
    void removeItemAt(int index)
    {
        const juce::ScopedLock held(lock);
        items.removeAt(index);
    }
    void removeItem(int32_t id)
    {
        const juce::ScopedLock held(lock);
        items.removeAt(items.indexOf(items.find(id)));
    }
    void clear()
    {
        const juce::ScopedLock held(lock);
        items.clear();
    }
    Item* findItem(int32_t id) const { return items.find(id); }
    int indexOf(const Item* item) const { return items.indexOf(item); }
    int getNumItems() const { return items.size(); }
    void setTransport(QN::DAW::Transport* playHead) { transport = playHead; }
    // The current item after a locate.
    void transportLocated()
    {
        const juce::ScopedLock held(lock);
        items.updateCurrent(transport);
    }

protected:
    void insert(std::unique_ptr<Item> item)
    {
        const juce::ScopedLock held(lock);
        items.add(std::move(item));
    }

    juce::CriticalSection lock;
    DrumItemList<Item> items;
    QN::DAW::Transport* transport = nullptr;
};
