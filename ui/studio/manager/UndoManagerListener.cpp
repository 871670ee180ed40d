/*
 * Turns each change callback into one application-wide notification, without looking at which
 * broadcaster sent it.
 */
#include "ui/studio/manager/UndoManagerListener.h"

#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"

void UndoManagerListener::changeListenerCallback(juce::ChangeBroadcaster*)
{
    Platform::NotificationCenter::shared().post(Platform::Notifications::Studio::undoableActionStarted);
}
