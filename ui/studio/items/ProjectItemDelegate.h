#pragma once

#include <juce_data_structures/juce_data_structures.h>

// What a view bound to one node of the project learns of that node and of everything below it, whoever
// changed it (an edit, undo or redo, the engine). Each call arrives synchronously on the thread that made
// the change; a view hands its view work to the main queue itself. Every message is optional: the defaults
// drop it.
class ProjectItemDelegate
{
public:
    virtual ~ProjectItemDelegate() = default;
    // A property of the item, or of one of its descendants, was set or removed.
    virtual void itemPropertyChanged(const juce::Identifier& /*property*/) {}
    // A node was added under the item or under one of its descendants.
    virtual void itemChildAdded(const juce::ValueTree& /*child*/) {}
    // A node was removed from under the item or one of its descendants.
    virtual void itemChildRemoved(const juce::ValueTree& /*child*/) {}
};
