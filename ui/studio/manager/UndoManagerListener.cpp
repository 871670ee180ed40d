#include "ui/studio/manager/UndoManagerListener.h"

#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"

void UndoManagerListener::changeListenerCallback(juce::ChangeBroadcaster*)
{
    Platform::NotificationCenter::shared().post(Platform::Notifications::Studio::undoableActionStarted);
}
