/*
 * Defers each change through the message queue, even one made on the main thread, so `changed`
 * never runs inside the setter.
 */
#include "ui/studio/screens/strips/MainQueueItemDelegate.h"

#include <juce_events/juce_events.h>

void MainQueueItemDelegate::itemPropertyChanged(const juce::Identifier& property)
{
    juce::MessageManager::callAsync(
        [weak = weak_from_this(), property]
        {
            if (const auto self = weak.lock()) self->changed(property);
        });
}
