/*
 * Copies a clip, moves the copy's range to just behind the original's at the same length, and
 * inserts it on the same track.
 */
#include "daw/actions/DuplicateClipAction.h"

#include "daw/DawIdentifiers.h"
#include "daw/actions/ClipEdits.h"

namespace QN::DAW::Actions
{

namespace
{
constexpr double beatClipGap = 0.0001;
} // namespace

DuplicateClipAction::DuplicateClipAction(ProjectItem clipItem)
    : clip(std::move(clipItem)), newClipId(nextClipId(clip))
{
}

bool DuplicateClipAction::perform()
{
    auto copy = copyProjectItem(clip);
    const bool inBeats = isBeatClip(clip);
    const auto range = clipRange(clip, inBeats);
    if (inBeats)
    {
        const double start = float(range.end + beatClipGap);
        // Notes of its own, so that editing one clip leaves the other alone.
        copy.setProperty(IDs::midiSequence, juce::var(copyOfSequence(clip).get()), false);
        copy.setProperty(IDs::playStartBeat, start, false);
        copy.setProperty(IDs::playEndBeat, range.end + start - range.start, false);
    }
    else
    {
        const auto start = juce::int64(range.start), end = juce::int64(range.end);
        // A clip from 100 to 300 gets a copy from 301 to 501, still 200 samples long.
        copy.setProperty(IDs::playStartSample, end + 1, false);
        copy.setProperty(IDs::playEndSample, 2 * end - start + 1, false);
    }
    // Drawn in the constructor, so performing again gives the copy the same id.
    copy.setProperty(IDs::clipId, newClipId, false);
    insertFirst(clip.getParent(), copy);
    return true;
}

} // namespace QN::DAW::Actions
