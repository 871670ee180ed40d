#pragma once

#include "daw/NodeKinds.h"
#include "ui/studio/items/ItemWrapper.h"
#include "ui/studio/screens/strips/GuardedObservers.h"
#include "ui/studio/screens/strips/MainQueueItemDelegate.h"

#include <functional>
#include <memory>

namespace QN::DAW::Nodes
{
class DawNode;
}

// How a strip, header or page holds the node of its track: the node at position `index` of the engine's
// nodes of one channel type, found again at each `rebuild`, and an item wrapper on its item. Every change of
// the item, from any thread, reaches `changed` on the main thread, after the fact; a change queued for a
// binding that has gone is dropped. The binding forgets its node when a project starts loading and, while it
// is `live`, binds the new project's once it has loaded and tells `rebound`. Main thread only.
class TrackNodeBinding
{
public:
    using Changed = MainQueueItemDelegate::Changed;

    TrackNodeBinding(int channelType, int index, Changed changed, std::function<void()> rebound = {});
    ~TrackNodeBinding();
    TrackNodeBinding(const TrackNodeBinding&) = delete;
    TrackNodeBinding& operator=(const TrackNodeBinding&) = delete;

    // Finds the node anew; the previous wrapper stays until a node is found.
    void rebuild();
    void forget() { bound = nullptr; }
    QN::DAW::Nodes::DawNode* node() const { return bound; }
    bool isBound() const { return bound != nullptr; }
    int index() const { return position; }

    // The bound item's values; 0, false or the fallback while unbound.
    double number(const juce::Identifier& property) const;
    int integer(const juce::Identifier& property) const;
    bool flag(const juce::Identifier& property, bool fallback = false) const;
    // Writes a value without undo; nothing while unbound.
    void set(const juce::Identifier& property, const juce::var& value) const;
    // The node's text for the property's current value; empty while unbound.
    std::string displayText(const juce::Identifier& property) const;
    // The node's meter level; 0 while unbound.
    float level() const;

private:
    void projectLoaded();

    const int channelType;
    const int position;
    QN::DAW::Nodes::DawNode* bound = nullptr; // owned by the engine
    std::shared_ptr<MainQueueItemDelegate> forwarder;
    std::unique_ptr<ItemWrapper> wrapper;
    std::function<void()> onRebound;
    GuardedObservers observers;
};
