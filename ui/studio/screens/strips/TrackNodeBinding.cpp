/*
 * Finds a track's node by position and type and reads and writes its item for a strip. Without a
 * node, reads give zero, empty text or the caller's fallback, and writes do nothing. When a
 * project has loaded, the node is looked up afresh before the owner hears of it through
 * `onRebound`.
 */
#include "ui/studio/screens/strips/TrackNodeBinding.h"

#include "daw/nodes/DawNode.h"
#include "platform/base/Notifications.h"
#include "ui/studio/manager/StudioTrackNodes.h"

namespace names = Platform::Notifications;

TrackNodeBinding::TrackNodeBinding(int type, int index, Changed changed, std::function<void()> rebound)
    : channelType(type), position(index), forwarder(MainQueueItemDelegate::make(std::move(changed))),
      onRebound(std::move(rebound))
{
    observers.observe(names::Studio::projectLoading, this, &TrackNodeBinding::forget);
    observers.observe(names::Studio::projectLoaded, this, &TrackNodeBinding::projectLoaded);
    // This first lookup does not call `onRebound`, so the owner draws its first state itself.
    rebuild();
}

void TrackNodeBinding::projectLoaded()
{
    rebuild();
    if (onRebound) onRebound();
}

TrackNodeBinding::~TrackNodeBinding() = default;

void TrackNodeBinding::rebuild()
{
    bound = StudioTrackNodes::node(position, channelType);
    // Each new wrapper gets the same `forwarder`, so changes of the new node's item reach the
    // owner's one handler.
    if (bound != nullptr) wrapper = std::make_unique<ItemWrapper>(bound->getItem(), forwarder);
}

double TrackNodeBinding::number(const juce::Identifier& property) const
{
    return bound != nullptr ? double(bound->getItem().getProperty(property)) : 0.0;
}

int TrackNodeBinding::integer(const juce::Identifier& property) const
{
    return bound != nullptr ? int(bound->getItem().getProperty(property)) : 0;
}

// The fallback also stands in for a property that a bound node lacks.
bool TrackNodeBinding::flag(const juce::Identifier& property, bool fallback) const
{
    return bound != nullptr ? bool(bound->getItem().getPropertyOr(property, fallback)) : fallback;
}

void TrackNodeBinding::set(const juce::Identifier& property, const juce::var& value) const
{
    if (bound == nullptr) return;
    auto item = bound->getItem();
    item.setProperty(property, value, false);
}

std::string TrackNodeBinding::displayText(const juce::Identifier& property) const
{
    return bound != nullptr ? bound->getParameterText(property).toStdString() : std::string();
}

float TrackNodeBinding::level() const
{
    return bound != nullptr ? bound->getLevel() : 0.0f;
}
