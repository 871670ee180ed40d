#include "ui/studio/manager/UndoManagerListener.h"

#include "platform/NotificationCenter.h"
#include "ui/studio/manager/StudioNotifications.h"

void UndoManagerListener::changeListenerCallback(juce::ChangeBroadcaster*)
{
    Platform::NotificationCenter::shared().post(StudioNotifications::undoableActionStarted);
}
