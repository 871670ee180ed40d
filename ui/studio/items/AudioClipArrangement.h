#pragma once

#include "daw/ProjectItem.h"

// What the audio clip editor asks of the studio (its transport, time scale, grid and undo) and of the
// arrangement's lanes container.
class AudioClipArrangement
{
public:
    virtual ~AudioClipArrangement() = default;

    virtual bool isPlaying() const = 0;
    virtual void disableAutoScroll(bool off) = 0;
    // Timeline x to a sample position, snapped to the grid when the grid is on.
    virtual float getSnappedSampleByX(float x) const = 0;
    virtual float getXBySample(float sample) const = 0;
    // A distance in points to a distance in samples.
    virtual float getSampleByX(float x) const = 0;
    virtual float getSnappedSample(float sample) const = 0;
    // Names the project's next undoable changes.
    virtual void beginUndoTransaction(const juce::String& name) = 0;

    // Whether the lanes sit in a scroll view, and whether the user is scrolling it now.
    virtual bool hasScrollView() const = 0;
    virtual bool isScrollTracking() const = 0;
    virtual void hideEditMenu() = 0;
    virtual int getNumLanes() const = 0;
    virtual double getTrackHeight() const = 0;
    // The audio lane at a height of the tracks view; always a lane.
    virtual int getAudioTrackByY(double y) const = 0;
    // The top of a lane in the tracks view.
    virtual double getLaneY(int lane) const = 0;
    // The track item a lane shows.
    virtual QN::DAW::ProjectItem getLaneItem(int lane) const = 0;
};
