/*
 * Clears the range a clip is to take on a track, then adds the clip. The clearing runs in passes
 * that each apply one edit, a removal or a split, and a later pass sees the pieces that an earlier
 * one left.
 */
#include "daw/actions/PunchClipAction.h"

#include "daw/DawIdentifiers.h"
#include "daw/actions/AddClipAction.h"
#include "daw/actions/DeleteClipCommand.h"
#include "daw/actions/SplitClipCommand.h"

#include <functional>
#include <vector>

namespace QN::DAW::Actions
{

void clearTrackRange(ProjectItem track, const ProjectItem& kept, ClipRange range, bool inBeats,
                     bool audioOnly)
{
    // One pass over the track's clips as they are when it starts, from the last to the first.
    const auto pass = [&](const std::function<void(ProjectItem&, ClipRange)>& edit)
    {
        // The edits add and remove children, which shifts the indices, so they run on a list
        // gathered beforehand.
        std::vector<ProjectItem> clips;
        for (int i = track.getNumChildren(); --i >= 0;)
        {
            auto child = track.getChild(i);
            const bool isClip = child.hasType(IDs::AUDIOCLIP) || (!audioOnly && child.hasType(IDs::MIDICLIP));
            if (isClip && child.getValueTree() != kept.getValueTree()) clips.push_back(child);
        }
        for (auto& child : clips)
            edit(child, clipRange(child, inBeats));
    };
    const auto deleteInside = [range](ProjectItem& child, ClipRange own)
    {
        if (range.start <= own.start && own.end <= range.end) DeleteClipCommand(child).perform();
    };
    const auto splitAcross = [](double at)
    {
        return [at](ProjectItem& child, ClipRange own)
        {
            // Strict on both sides: a clip that only touches the position is not split, so no
            // empty piece arises.
            if (own.start < at && at < own.end) SplitClipCommand(child, at).perform();
        };
    };
    // With range 100 to 200 over a clip from 50 to 300, nothing is inside at first. The split at
    // 100 leaves 50 to 100 and 100 to 300, the split at 200 cuts the latter, and the last pass
    // deletes 100 to 200.
    pass(deleteInside);
    pass(splitAcross(range.start));
    pass(splitAcross(range.end));
    pass(deleteInside);
}

bool PunchClipAction::perform()
{
    const bool inBeats = isBeatClip(clip);
    clearTrackRange(track, clip, clipRange(clip, inBeats), inBeats, false);
    AddClipAction(clip, track).perform();
    return true;
}

} // namespace QN::DAW::Actions
