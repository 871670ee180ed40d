#pragma once

#include "ui/studio/items/AudioClip.h"

// One callback of a clip view's pan gesture: its phase and where the finger is, in the clip view and in
// the tracks view (the container of every lane).
struct ClipPanGesture
{
    enum class Phase
    {
        began,
        changed,
        ended,
        cancelled
    };

    Phase phase = Phase::began;
    ViewPoint inClip;
    ViewPoint inTracks;
};

// The editor behind an audio clip view's gestures: the view forwards every callback of its body's and its
// two edges' pan gestures, with itself.
class AudioClipActionDelegate
{
public:
    virtual ~AudioClipActionDelegate() = default;
    virtual void handleAudioClipDrag(const ClipPanGesture& gesture, AudioClip& clip) = 0;
    virtual void handleAudioClipResizeLeft(const ClipPanGesture& gesture, AudioClip& clip) = 0;
    virtual void handleAudioClipResizeRight(const ClipPanGesture& gesture, AudioClip& clip) = 0;
};
