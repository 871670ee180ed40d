#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace QN::DAW::Actions
{

// A clip action whose tree changes go through the project's undo manager: undoing their transaction undoes
// the action, so its own undo has nothing left to do.
class RecordedAction : public juce::UndoableAction
{
public:
    bool undo() override { return true; }
    int getSizeInUnits() override { return 10; }
};

} // namespace QN::DAW::Actions
