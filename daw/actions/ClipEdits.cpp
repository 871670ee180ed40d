/*
 * Gives the clip actions their shared reads of type, range, notes and id, and the small changes
 * made around an edit. The last argument of each change decides whether it is recorded.
 */
#include "daw/actions/ClipEdits.h"

#include "daw/DawIdentifiers.h"
#include "daw/MidiFiles.h"
#include "daw/Project.h"

namespace QN::DAW::Actions
{

bool isBeatClip(const ProjectItem& clip)
{
    return int(clip.getPropertyOr(IDs::clipType, 0)) == 1;
}

juce::int64 sampleProperty(const ProjectItem& item, const juce::Identifier& key)
{
    return juce::int64(item.getPropertyOr(key, 0));
}

// A missing property reads as 0, so a clip without a range gives 0 to 0.
ClipRange clipRange(const ProjectItem& clip, bool inBeats)
{
    if (inBeats)
        return {double(clip.getPropertyOr(IDs::playStartBeat, 0.0)),
                double(clip.getPropertyOr(IDs::playEndBeat, 0.0))};
    return {double(sampleProperty(clip, IDs::playStartSample)),
            double(sampleProperty(clip, IDs::playEndSample))};
}

// The property holds a pointer to a reference-counted sequence, so two clips given the same one
// would share every note edit.
MIDI::RefMidiMessageSequence::Ptr copyOfSequence(const ProjectItem& clip)
{
    MIDI::RefMidiMessageSequence::Ptr copy = new MIDI::RefMidiMessageSequence();
    const auto* own =
        dynamic_cast<const MIDI::RefMidiMessageSequence*>(clip.getProperty(IDs::midiSequence).getObject());
    MIDI::copySequence(own, copy.get());
    return copy;
}

int nextClipId(const ProjectItem& item)
{
    return item.getProject() != nullptr ? item.getProject()->getNextClipId() : 0;
}

void markEdited(ProjectItem track)
{
    if (track.isValid()) track.setProperty(IDs::edited, true, true);
}

// Flipping changes the value on each call, where setting it to true twice would not.
void flipUpdateAction(ProjectItem& clip)
{
    clip.setProperty(IDs::updateAction, !bool(clip.getPropertyOr(IDs::updateAction, false)), false);
}

void insertFirst(ProjectItem parent, const ProjectItem& clip)
{
    parent.addChild(clip, 0, true);
}

} // namespace QN::DAW::Actions
