#pragma once

#include "daw/ProjectItem.h"

namespace QN::DAW::Actions
{

// Puts a copy of a clip, under a clip id drawn when the action is made, right after it on its track: one
// sample after a sample clip's end, 0.0001 beat after a beat clip's. Making room is the caller's business.
class DuplicateClipAction final : public juce::UndoableAction
{
public:
    explicit DuplicateClipAction(ProjectItem clip);

    bool perform() override;
    // The insertion was recorded; undoing its transaction undoes the copy.
    bool undo() override { return true; }
    int getSizeInUnits() override { return 10; }

private:
    ProjectItem clip;
    int newClipId;
};

} // namespace QN::DAW::Actions
