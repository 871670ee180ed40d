#pragma once

#include "daw/freeze/TrackFreezeJob.h"

#include <atomic>

class MultiTrackFreezeManagerListener
{
public:
    virtual ~MultiTrackFreezeManagerListener() = default;
    // The live rig takes the track's preset (message thread).
    virtual void loadTrackPreset(int trackIndex) = 0;
    virtual void multiTrackFreezeEnded() = 0;
};

// Freezes, one after the other, every audio track that is marked frozen but was edited since, each through the
// live rig with the track's own preset; afterwards the rig gets back the preset of the track that plays it
// live. The rig stays muted at the render block size from the first render to the end of the sequence. A
// render that is cancelled or fails ends the sequence: that track and the ones after it stay as they were.
class MultiTrackFreezeManager final : public TrackFreezeJob
{
public:
    using TrackFreezeJob::TrackFreezeJob;
    ~MultiTrackFreezeManager() override { cancelPendingUpdate(); }

    void setListener(MultiTrackFreezeManagerListener* next) { listener = next; }
    // Message thread. False, nothing changed, when no track needs freezing or a render runs.
    bool startFreeze();

private:
    void collectTracksToFreeze();
    void freezeNextTrack();
    void renderEnded(bool finished) override;
    void handleAsyncUpdate() override;

    MultiTrackFreezeManagerListener* listener = nullptr;
    int64_t clipsStart = 0;
    juce::Array<int> tracks;
    int position = 0;
    SavedButtons saved;
    std::atomic<Outcome> outcome{Outcome::failed};
};
