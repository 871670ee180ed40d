#pragma once

#include <juce_events/juce_events.h>

// Hears the current project's undo manager: after actions are performed, undone or redone (delivered
// later on the message thread, several at once as one call) it posts
// Notifications::Studio::undoableActionStarted.
class UndoManagerListener final : public juce::ChangeListener
{
public:
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
};
