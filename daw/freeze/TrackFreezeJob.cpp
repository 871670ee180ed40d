/*
 * Holds the steps both freeze jobs go through for a track. armForFreeze saves and overrides the
 * buttons, renderTrack sets up the bouncer and starts it, endTrackRender takes the track out of
 * its render state, and finishFreeze swaps the clip and restores the buttons. The saved buttons
 * travel through the calling job, which must pass the same ones back to finishFreeze.
 */
#include "daw/freeze/TrackFreezeJob.h"

#include "daw/DawIdentifiers.h"
#include "daw/Engine.h"
#include "daw/Project.h"
#include "daw/studio/AudioTrackNode.h"

namespace IDs = QN::DAW::IDs;
using QN::DAW::ProjectItem;

namespace
{
// Float samples: a freeze keeps the rig's output as it played, peaks above full scale included.
constexpr int freezeBits = 32;

bool hasAudioClip(const ProjectItem& track)
{
    for (int i = 0; i < track.getNumChildren(); ++i)
        if (track.getChild(i).hasType(IDs::AUDIOCLIP)) return true;
    return false;
}

void replaceFreezeClip(ProjectItem& track, const juce::File& file, int64_t clipsStart, bool rendered)
{
    if (auto* project = track.getProject()) project->beginTransaction("Track Freeze");
    // Counts down because removing a child shifts the indices of those behind it.
    for (int i = track.getNumChildren(); --i >= 0;)
        if (auto child = track.getChild(i); child.hasType(IDs::AUDIOFREEZECLIP)) child.removeFromParent(true);
    // The old freeze clip is gone by now, so a track with nothing to play ends up without one.
    if (!rendered || !file.existsAsFile() || !hasAudioClip(track)) return;
    auto clip = QN::DAW::createProjectItem(track.getProject(), IDs::AUDIOFREEZECLIP, "AudioFreezeClip");
    if (QN::DAW::setupAudioClipFromFile(clip, file, clipsStart)) track.addChild(clip, 0, true);
}
// A value saved from the item goes back as it was: an absent one is removed again.
void restore(ProjectItem& item, const juce::Identifier& key, const juce::var& value)
{
    if (value.isVoid())
        item.removeProperty(key, false);
    else
        item.setProperty(key, value, false);
}
} // namespace

juce::File TrackFreezeJob::freezeFileOf(const ProjectItem& track, int trackIndex)
{
    // The name depends on the index alone, so index 3 gives Track3Freeze.wav on each freeze.
    // Without a project the result is an empty File.
    const auto* project = track.getProject();
    if (project == nullptr) return {};
    return project->getAudioFolder().getChildFile("Track" + juce::String(trackIndex) + "Freeze.wav");
}

TrackFreezeJob::SavedButtons TrackFreezeJob::armForFreeze(ProjectItem track)
{
    // Read without a default, so an absent property is saved as void and restore can tell it from
    // a stored 0.
    SavedButtons saved{track.getProperty(IDs::fxButton), track.getProperty(IDs::recButton)};
    track.setProperty(IDs::fxButton, fxLive, false);
    track.setProperty(IDs::recButton, true, false);
    return saved;
}

void TrackFreezeJob::renderTrack(AudioTrackNode& track, int trackIndex, int64_t start, int64_t end)
{
    // Dereferenced unchecked: the jobs test getBouncer() for null in startFreeze, before they arm
    // a track.
    auto& bouncer = *getBouncer();
    // Range, listener, track state and target are all set before startBounce, since the render
    // works from them.
    engine.setBounceRange(start, end);
    bouncer.setListener(this);
    bouncer.setSingleNodeMode(true);
    track.setBouncing(true);
    track.setBypassMixer(true);
    holdGraphOffline(true);
    engine.addBounceTarget(track.getFilterId(), freezeFileOf(track.getItem(), trackIndex), freezeBits, ".wav");
    engine.startBounce();
}

void TrackFreezeJob::endTrackRender(AudioTrackNode* track)
{
    // The track is looked up again by index when the render ends and may no longer be found.
    if (track == nullptr) return;
    track->setBouncing(false);
    track->setBypassMixer(false);
}

void TrackFreezeJob::finishFreeze(AudioTrackNode* track, int trackIndex, const SavedButtons& saved,
                                  int64_t clipsStart, Outcome outcome)
{
    if (track == nullptr) return;
    auto item = track->getItem();
    // Clearing "edited" also applies to a track without clips, which keeps the next multi-track
    // freeze from collecting it again.
    if (outcome != Outcome::failed)
    {
        replaceFreezeClip(item, freezeFileOf(item, trackIndex), clipsStart, outcome == Outcome::rendered);
        item.setProperty(IDs::edited, false, false);
    }
    restore(item, IDs::recButton, saved.rec);
    // After a failure the rig button goes back exactly as saved. Otherwise a saved 1 or 2 becomes
    // 2, frozen, while 0 or an absent value becomes 0, off.
    if (outcome == Outcome::failed)
        restore(item, IDs::fxButton, saved.fx);
    else
        item.setProperty(IDs::fxButton, int(saved.fx) != fxOff ? fxFrozen : fxOff, false);
}
