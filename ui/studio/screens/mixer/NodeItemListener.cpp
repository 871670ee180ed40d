/*
 * Each binding gets one shared forwarder, which posts property changes to the message queue, and
 * its end cancels those still waiting there.
 */
#include "ui/studio/screens/mixer/NodeItemListener.h"

#include <juce_events/juce_events.h>

struct NodeItemListener::Forwarder final : ProjectItemDelegate, std::enable_shared_from_this<Forwarder>
{
    explicit Forwarder(const Changed& changed) : changed(changed) {}

    void itemPropertyChanged(const juce::Identifier& property) override
    {
        // The message carries only a weak reference, so one that runs after its forwarder has gone
        // finds nothing to lock and is dropped.
        juce::MessageManager::callAsync([weak = weak_from_this(), property] {
            if (const auto self = weak.lock()) self->changed(property);
        });
    }

    const Changed& changed;
};

NodeItemListener::NodeItemListener(Changed onChange) : changed(std::move(onChange)) {}

NodeItemListener::~NodeItemListener()
{
    wrappers.clear();
}

void NodeItemListener::listenTo(const std::vector<QN::DAW::ProjectItem>& items)
{
    wrappers.clear();
    forwarder = std::make_shared<Forwarder>(changed);
    for (const auto& item : items)
        if (item.isValid()) wrappers.push_back(std::make_unique<ItemWrapper>(item, forwarder));
}
