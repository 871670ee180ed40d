#pragma once

#include "daw/freeze/TrackFreezeJob.h"

#include <atomic>

class SingleTrackFreezeManagerListener
{
public:
    virtual ~SingleTrackFreezeManagerListener() = default;
    // Message thread, once the track's freeze clip and buttons are in place.
    virtual void singleTrackFreezeEnded() = 0;
};

// Freezes one audio track: its clips played through the live rig with the rig's current settings, rendered
// before the track's mixer into the track's freeze file, which the track then plays in place of the rig.
class SingleTrackFreezeManager final : public TrackFreezeJob
{
public:
    using TrackFreezeJob::TrackFreezeJob;
    ~SingleTrackFreezeManager() override { cancelPendingUpdate(); }

    void setListener(SingleTrackFreezeManagerListener* next) { listener = next; }
    // Message thread. False, nothing changed, when n is no audio track, the track has no audio clip, or a
    // render runs.
    bool startFreeze(int n);

private:
    void renderEnded(bool finished) override;
    void handleAsyncUpdate() override;

    SingleTrackFreezeManagerListener* listener = nullptr;
    int64_t clipsStart = 0;
    int trackIndex = -1;
    SavedButtons saved;
    std::atomic<bool> renderFinished{false};
};
