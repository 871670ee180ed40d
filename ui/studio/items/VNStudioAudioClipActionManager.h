#pragma once

#include "ui/studio/items/AudioClipActionDelegate.h"
#include "ui/studio/items/AudioClipArrangement.h"
#include "ui/studio/items/ClipParametersMemento.h"

// The editor behind every audio clip view's gestures. Dragging the body moves the clip in time and to
// another audio lane: only the view follows the finger, and the project is written once, when the finger
// lifts, as the undo step "Move Clip". Dragging an edge trims or extends the clip: its item is written on
// every callback, recomputed from the clip as the gesture found it, all in the undo step "Resize Clip".
// Both end by punching the clip into its track. A gesture does not begin while the studio plays (nor a
// move while the user scrolls); one that has begun runs to its end, and a cancelled one ends as a lifted
// finger does, so that no edit is left half written.
class VNStudioAudioClipActionManager final : public AudioClipActionDelegate
{
public:
    // A clip is never made shorter than this: 0.15 s at 44,100 Hz.
    static constexpr float shortestClip = 6615.0f;

    explicit VNStudioAudioClipActionManager(AudioClipArrangement& arrangement) : arrangement(arrangement) {}

    void handleAudioClipDrag(const ClipPanGesture& gesture, AudioClip& clip) override;
    void handleAudioClipResizeLeft(const ClipPanGesture& gesture, AudioClip& clip) override;
    void handleAudioClipResizeRight(const ClipPanGesture& gesture, AudioClip& clip) override;

private:
    enum class Edge
    {
        left,
        right
    };

    void followFinger(const ClipPanGesture& gesture, AudioClip& clip);
    void dropClip(AudioClip& clip);
    void resize(const ClipPanGesture& gesture, AudioClip& clip, Edge edge);
    void moveLeftEdge(QN::DAW::ProjectItem& item, float distance) const;
    void moveRightEdge(QN::DAW::ProjectItem& item, float distance) const;

    AudioClipArrangement& arrangement;
    ClipParametersMemento memento;
    ViewPoint panPoint;
    bool moving = false;
    bool resizing = false;
};
