#pragma once

#include "daw/ProjectItem.h"
#include "daw/RefMidiMessageSequence.h"

// What the clip edits share: reading a clip's range and the small recorded changes around every edit.
namespace QN::DAW::Actions
{

// A clip's range: beats for a beat clip, timeline samples (end exclusive) for the others.
struct ClipRange
{
    double start = 0.0;
    double end = 0.0;
};

// True for a beat-based clip ("clipType" 1: MIDI and drum clips).
bool isBeatClip(const ProjectItem& clip);
ClipRange clipRange(const ProjectItem& clip, bool inBeats);
juce::int64 sampleProperty(const ProjectItem& item, const juce::Identifier& key);
// A sequence of the clip's own with copies of its events (empty when it has none).
MIDI::RefMidiMessageSequence::Ptr copyOfSequence(const ProjectItem& clip);
// The next clip id of the item's project; 0 for an item of no project.
int nextClipId(const ProjectItem& item);
// Marks the track edited, recorded; nothing for an invalid track.
void markEdited(ProjectItem track);
// Flips the clip's "updateAction" (false when absent), unrecorded.
void flipUpdateAction(ProjectItem& clip);
// Inserts the clip as the first child of the parent, recorded; nothing for an invalid parent.
void insertFirst(ProjectItem parent, const ProjectItem& clip);

} // namespace QN::DAW::Actions
