/*
 * Freezes one track in a single pass: startFreeze arms it and starts the render, renderEnded
 * releases the track and the engine, and handleAsyncUpdate puts the clip and buttons in place on
 * the message thread.
 */
#include "daw/freeze/SingleTrackFreezeManager.h"

#include "daw/Engine.h"
#include "daw/studio/AudioTrackNode.h"

bool SingleTrackFreezeManager::startFreeze(int n)
{
    auto* track = getAudioTrack(n);
    if (running || track == nullptr || getBouncer() == nullptr || getBouncer()->isRendering()) return false;
    const int64_t end = getTrackClipsEnd(n);
    // Checked before anything is armed, so a refusal leaves the buttons untouched.
    if (end == 0) return false;
    trackIndex = n;
    clipsStart = getTrackClipsStart(n);
    // The old button values are kept until handleAsyncUpdate hands them to finishFreeze.
    saved = armForFreeze(track->getItem());
    prepareEngineForRender(true);
    running = true;
    renderTrack(*track, n, clipsStart, end);
    return true;
}

void SingleTrackFreezeManager::renderEnded(bool finished)
{
    endTrackRender(getAudioTrack(trackIndex));
    prepareEngineForRender(false);
    renderFinished = finished;
    running = false;
    triggerAsyncUpdate();
}

void SingleTrackFreezeManager::handleAsyncUpdate()
{
    // The track is settled first, so the listener finds the new clip and buttons when it is
    // called.
    finishFreeze(getAudioTrack(trackIndex), trackIndex, saved, clipsStart,
                 renderFinished ? Outcome::rendered : Outcome::failed);
    if (listener != nullptr) listener->singleTrackFreezeEnded();
}
