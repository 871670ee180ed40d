/*
 * Places a clip or its copy at a new start with its length kept. A copy is inserted directly; a
 * moved clip leaves its old track first and goes back in through the punch or the plain add
 * action, which draws its new id.
 */
#include "daw/actions/MoveClipCommand.h"

#include "daw/DawIdentifiers.h"
#include "daw/actions/AddClipAction.h"
#include "daw/actions/ClipEdits.h"
#include "daw/actions/PunchClipAction.h"

namespace QN::DAW::Actions
{

bool MoveClipCommand::perform()
{
    const bool inBeats = isBeatClip(clip);
    const auto range = clipRange(clip, inBeats);
    auto target = copy ? copyProjectItem(clip) : clip;
    if (!copy)
    {
        // Marks the old track while the clip still has it as parent.
        markEdited(clip.getParent());
        clip.removeFromParent(true);
    }
    if (inBeats)
    {
        target.setProperty(IDs::playStartBeat, newStart, true);
        // A clip from beat 4 to 6 moved to 10 ends at 10 + 6 - 4 = 12.
        target.setProperty(IDs::playEndBeat, newStart + range.end - range.start, true);
    }
    else
    {
        const auto start = juce::int64(newStart);
        target.setProperty(IDs::playStartSample, start, true);
        target.setProperty(IDs::playEndSample, juce::int64(range.end) + start - juce::int64(range.start),
                           true);
    }
    // A copy does not look at punch, so the clips under it stay.
    if (copy)
    {
        if (inBeats) target.setProperty(IDs::midiSequence, juce::var(copyOfSequence(clip).get()), false);
        target.setProperty(IDs::clipId, nextClipId(track), true);
        insertFirst(track, target);
    }
    else if (punch)
        PunchClipAction(target, track).perform();
    else
        AddClipAction(target, track).perform();
    markEdited(track);
    return true;
}

} // namespace QN::DAW::Actions
