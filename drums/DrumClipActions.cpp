/*
 * Two small state machines, one per gesture, each with a flag set when its drag begins and cleared
 * when it ends. The flags tie every update and end to a transaction that was opened.
 */
#include "drums/DrumClipActions.h"

#include "daw/studio/DrumIdentifiers.h"

void DrumClipActions::handleClipDrag(Phase phase, const QN::DAW::ProjectItem& clip,
                                     DrumLaneTransactions::Point inLane)
{
    // Only a new move is turned away; one under way goes on if playback starts, so its transaction
    // still gets closed.
    if (view.isPlaying() && !movingClip) return;
    if (view.hasScrollView())
    {
        if (view.isScrollTracking() && !movingClip) return;
        view.disableAutoScroll(true);
    }
    if (phase == Phase::began)
    {
        movingClip = true;
        view.showDragImage(clip, false);
        lane.beginMoveTransaction(clip);
    }
    // Drops the later phases of a gesture whose beginning was turned away.
    if (!movingClip) return;
    if (phase == Phase::began || phase == Phase::changed)
    {
        lane.updateMoveTransaction(clip, inLane);
        view.moveDragImage(inLane);
        return;
    }
    lane.endMoveTransaction(clip);
    view.removeDragImage();
    movingClip = false;
}

void DrumClipActions::handleFillDrag(Phase phase, QN::DAW::ProjectItem& clip, bool preFill,
                                     DrumLaneTransactions::Point inLane)
{
    if (phase == Phase::began)
    {
        const auto& key = preFill ? DrumIDs::drumPrefillSampleName : DrumIDs::drumPostfillSampleName;
        // Without a fill on that side no drag starts, and the later phases are ignored.
        if (!clip.hasProperty(key)) return;
        draggingFill = true;
        view.showDragImage(clip, true);
        // The transaction opens first, so that the removal below falls within it, and the name is
        // read while the clip still has it.
        lane.beginAddTransaction(clip.getProperty(key).toString());
        clip.removeProperty(key, true);
        return;
    }
    if (!draggingFill) return;
    if (phase == Phase::changed)
    {
        lane.updateAddTransaction(inLane);
        view.moveDragImage(inLane);
        return;
    }
    lane.endAddTransaction();
    view.removeDragImage();
    draggingFill = false;
}
