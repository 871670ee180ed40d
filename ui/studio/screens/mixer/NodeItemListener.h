#pragma once

#include "daw/ProjectItem.h"
#include "ui/studio/items/ItemWrapper.h"

#include <functional>
#include <memory>
#include <vector>

// Listens to the project items of the nodes a mixer page is bound to and hands each property change to
// the page on the main queue, whichever thread made it; after the listener is gone or rebound no queued
// change arrives. Main thread only.
class NodeItemListener
{
public:
    using Changed = std::function<void(const juce::Identifier& property)>;

    explicit NodeItemListener(Changed changed);
    ~NodeItemListener();
    NodeItemListener(const NodeItemListener&) = delete;
    NodeItemListener& operator=(const NodeItemListener&) = delete;

    // Listens to these items from now on, and to no other.
    void listenTo(const std::vector<QN::DAW::ProjectItem>& items);
    void clear() { listenTo({}); }

private:
    struct Forwarder;

    Changed changed;
    std::shared_ptr<Forwarder> forwarder;
    std::vector<std::unique_ptr<ItemWrapper>> wrappers;
};
