#pragma once

#include "daw/ProjectItem.h"

// The arrangement's drum lane as the clip gestures use it: its undoable move and add transactions.
class DrumLaneTransactions
{
public:
    struct Point
    {
        float x = 0.0f, y = 0.0f;
    };

    virtual ~DrumLaneTransactions() = default;
    // Opens the undo step "Move Drums Clip".
    virtual void beginMoveTransaction(const QN::DAW::ProjectItem& clip) = 0;
    virtual void updateMoveTransaction(const QN::DAW::ProjectItem& clip, Point inLane) = 0;
    // Drops the clip: moved, replacing another, becoming a fill, or deleted outside the lane.
    virtual void endMoveTransaction(const QN::DAW::ProjectItem& clip) = 0;
    // Opens the undo step "Add Drums Clip" for a pattern.
    virtual void beginAddTransaction(const juce::String& patternName) = 0;
    virtual void updateAddTransaction(Point inLane) = 0;
    virtual void endAddTransaction() = 0;
};

// What the gestures ask of the studio and its arrangement view.
class DrumArrangementView
{
public:
    virtual ~DrumArrangementView() = default;
    virtual bool isPlaying() const = 0;
    // Whether the arrangement scrolls, and whether the user is scrolling it now.
    virtual bool hasScrollView() const = 0;
    virtual bool isScrollTracking() const = 0;
    virtual void disableAutoScroll(bool off) = 0;
    // The dragged image: a clip's snapshot or a fill panel's, following the finger.
    virtual void showDragImage(const QN::DAW::ProjectItem& clip, bool fillPanel) = 0;
    virtual void moveDragImage(DrumLaneTransactions::Point to) = 0;
    virtual void removeDragImage() = 0;
};

// Turns the drag of a selected drum clip into a move of it, and the drag of a clip's fill panel into a new
// pattern taken off that clip (the fill leaves the clip in the same undo step), both through the
// arrangement's drum lane. Clip moves wait while the studio plays or the user scrolls; fill drags do not.
// Cancelled and failed gestures are handled as ended ones, so that no transaction stays open.
class DrumClipActions
{
public:
    enum class Phase
    {
        began,
        changed,
        ended,
        cancelled
    };

    DrumClipActions(DrumLaneTransactions& lane, DrumArrangementView& view) : lane(lane), view(view) {}

    void handleClipDrag(Phase phase, const QN::DAW::ProjectItem& clip, DrumLaneTransactions::Point inLane);
    void handleFillDrag(Phase phase, QN::DAW::ProjectItem& clip, bool preFill,
                        DrumLaneTransactions::Point inLane);
    bool isDraggingFill() const { return draggingFill; }

private:
    DrumLaneTransactions& lane;
    DrumArrangementView& view;
    bool movingClip = false;
    bool draggingFill = false;
};
