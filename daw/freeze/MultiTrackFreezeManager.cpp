/*
 * Works through a list of track indices, one render at a time. startFreeze collects the list,
 * freezeNextTrack arms and renders the track at position, and renderEnded records the outcome and
 * triggers the async update. handleAsyncUpdate finishes that track on the message thread and calls
 * freezeNextTrack again. Once position reaches the end of the list, the same method closes the
 * sequence and releases the engine.
 */
#include "daw/freeze/MultiTrackFreezeManager.h"

#include "daw/DawIdentifiers.h"
#include "daw/Engine.h"
#include "daw/NodeKinds.h"
#include "daw/studio/AudioTrackNode.h"

namespace IDs = QN::DAW::IDs;

namespace
{
// A track without the property counts as 0, off, so it is neither collected for freezing nor
// reloaded as the live track.
int fxButtonOf(const AudioTrackNode& track)
{
    return int(track.getItem().getPropertyOr(IDs::fxButton, 0));
}
} // namespace

bool MultiTrackFreezeManager::startFreeze()
{
    // Between two tracks the bouncer may be idle while the sequence still goes on; running refuses
    // a second start then.
    if (running || getBouncer() == nullptr || getBouncer()->isRendering()) return false;
    collectTracksToFreeze();
    position = 0;
    if (tracks.isEmpty()) return false;
    running = true;
    freezeNextTrack();
    return true;
}

void MultiTrackFreezeManager::collectTracksToFreeze()
{
    tracks.clear();
    const int count = engine.getNodeIdsWithChannelType(QN::DAW::NodeKind::audioTrack).size();
    for (int n = 0; n < count; ++n)
        if (const auto* track = getAudioTrack(n);
            track != nullptr && fxButtonOf(*track) == fxFrozen && bool(track->getItem().getPropertyOr(IDs::edited, false)))
            tracks.add(n);
}

void MultiTrackFreezeManager::freezeNextTrack()
{
    // With tracks {1, 4}, position 0 renders track 1 and position 1 renders track 4; position 2
    // equals the size and falls through to the closing steps.
    if (position < tracks.size())
    {
        // Done for the first track only; the matching call with false comes once, after the last
        // one.
        if (position == 0) prepareEngineForRender(true);
        const int n = tracks[position];
        auto* track = getAudioTrack(n);
        if (track == nullptr)
        {
            outcome = Outcome::failed;
            triggerAsyncUpdate();
            return;
        }
        saved = armForFreeze(track->getItem());
        if (listener != nullptr) listener->loadTrackPreset(n);
        clipsStart = getTrackClipsStart(n);
        const int64_t end = getTrackClipsEnd(n);
        if (clipsStart < end)
            renderTrack(*track, n, clipsStart, end);
        else
        {
            // A track without clips takes the same async path as a rendered one, so
            // handleAsyncUpdate restores its buttons and moves on.
            outcome = Outcome::noClips;
            triggerAsyncUpdate();
        }
        return;
    }
    const int count = engine.getNodeIdsWithChannelType(QN::DAW::NodeKind::audioTrack).size();
    for (int n = 0; n < count; ++n)
        if (const auto* track = getAudioTrack(n); track != nullptr && fxButtonOf(*track) == fxLive && listener != nullptr)
            listener->loadTrackPreset(n);
    // running is still true here, so a startFreeze made from within this call returns false.
    if (listener != nullptr) listener->multiTrackFreezeEnded();
    prepareEngineForRender(false);
    running = false;
}

void MultiTrackFreezeManager::renderEnded(bool finished)
{
    endTrackRender(getAudioTrack(tracks[position]));
    outcome = finished ? Outcome::rendered : Outcome::failed;
    triggerAsyncUpdate();
}

void MultiTrackFreezeManager::handleAsyncUpdate()
{
    const Outcome ended = outcome;
    finishFreeze(getAudioTrack(tracks[position]), tracks[position], saved, clipsStart, ended);
    // A failure jumps to the end of the list: failing at position 0 of 3 sets position to 3, and
    // the next call runs only the closing steps.
    position = ended == Outcome::failed ? tracks.size() : position + 1;
    freezeNextTrack();
}
