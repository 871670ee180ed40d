/*
 * Runs a drag as begin, update and end calls, with the lane's own fields carrying the state
 * between them. Begin stores the clips' beats in their views as a baseline, with the gap of a
 * moved clip closed. Each update rewrites the beats from that baseline, lays the lane out and
 * turns the pointer into an action, a target clip and an insert beat. End carries out what the
 * last update left in those fields. Both drags share one preview; a set transactionClip marks a
 * move, a non-empty drumClipToAddName an add.
 */
#include "ui/studio/screens/lanes/StudioDrumsTrack.h"

#include "daw/Project.h"
#include "daw/actions/DeleteClipCommand.h"
#include "daw/actions/MoveClipCommand.h"
#include "daw/actions/PunchClipAction.h"
#include "daw/studio/DrumIdentifiers.h"
#include "ui/studio/screens/lanes/DrumClipBeats.h"

#include <algorithm>

// The drags that add a pattern to the drum lane or move one of its clips.

namespace IDs = QN::DAW::IDs;
using QN::DAW::ProjectItem;
using namespace DrumClipBeats;

void StudioDrumsTrack::showHighlight()
{
    addChildComponent(transactionLayerView);
    transactionLayerView.toBehind(&getLineView());
}

// Writes the baseline that moveClipsBy and restoreClipsPositions work from. In a move, clips
// starting after the moved one are pulled back by its length, in their items too: with clips at
// 0-4, 4-8 and 8-12 and the second moved, the third goes to 4-8 while the moved one keeps 4-8.
// With no transactionClip, m is 0 and nothing shifts.
void StudioDrumsTrack::storeClipsOriginalValues()
{
    const double a = transactionClip != nullptr ? beatOf(transactionClip->item(), IDs::playStartBeat) : 0.0;
    const double m = transactionClip != nullptr ? beatOf(transactionClip->item(), IDs::playEndBeat) - a : 0.0;
    for (const auto& view : clipViews)
    {
        double s = beatOf(view->item(), IDs::playStartBeat);
        double e = beatOf(view->item(), IDs::playEndBeat);
        if (transactionClip != nullptr && s > a)
        {
            s -= m;
            e -= m;
            setBeats(view->item(), s, e);
        }
        view->startBeat = float(s);
        view->endBeat = float(e);
    }
}

void StudioDrumsTrack::restoreClipsPositions()
{
    for (const auto& view : clipViews)
        setBeats(view->item(), view->startBeat, view->endBeat);
}

// Opens a gap of `beats` in front of clip `index`, or closes it again for -1. The shift is added
// to the stored baseline and not to the items' current beats, so repeated calls during a drag
// don't add up.
void StudioDrumsTrack::moveClipsBy(float beats, int index)
{
    if (index == -1)
    {
        restoreClipsPositions();
        return;
    }
    for (size_t k = 0; k < clipViews.size(); ++k)
    {
        const auto& view = clipViews[k];
        const float d = int(k) < index ? 0.0f : beats;
        setBeats(view->item(), view->startBeat + d, view->endBeat + d);
    }
}

// Finds the first clip whose baseline start lies within the tolerance on either side of the
// pointer's beat, not just after it: at beat 5 with tolerance 2, a start from 3 up to but not
// including 7 matches. The dragged clip is passed over, but the index still counts it, as
// moveClipsBy expects. Answers -1 outside the lane or with no start near.
int StudioDrumsTrack::getFirstIndexAfterPosition(juce::Point<float> point, float tolerance) const
{
    const float b = getBeatByX(point.x);
    if (!boundsContainPoint(point)) return -1;
    for (size_t k = 0; k < clipViews.size(); ++k)
    {
        const auto& view = clipViews[k];
        if (view != transactionClip && b - tolerance <= view->startBeat && view->startBeat < b + tolerance) return int(k);
    }
    return -1;
}

// A clip's frame as laid out, even while it is still sliding there.
juce::Rectangle<int> StudioDrumsTrack::frameOf(const DrumClipView& view)
{
    // The animator takes a non-const component, hence the cast; for a component that isn't being
    // animated it answers the current bounds.
    return juce::Desktop::getInstance().getAnimator().getComponentDestination(const_cast<DrumClipView*>(&view));
}

std::shared_ptr<DrumClipView> StudioDrumsTrack::getClipUnderPoint(juce::Point<float> point) const
{
    for (const auto& view : clipViews)
        if (view != transactionClip && frameOf(*view).toFloat().contains(point)) return view;
    return nullptr;
}

// Steps over the dragged clip when it stands last, unless it is the lane's only clip; then it is
// answered itself. Null for an empty lane.
std::shared_ptr<DrumClipView> StudioDrumsTrack::getLastClip() const
{
    if (clipViews.empty()) return nullptr;
    if (clipViews.back() == transactionClip && clipViews.size() > 1) return clipViews[clipViews.size() - 2];
    return clipViews.back();
}

// Chooses what a drop at `point` would do and shows it. Over a clip of 16 beats with a pattern of
// 4, an offset below 5.33 is a pre-fill, above 10.67 and below 14 a post-fill on beats 12-16, from
// 14 on an insert at the clip's end, and the rest a replace. A clip no longer than the pattern
// takes no fill, only a replace or, in its last 2 beats, an insert.
void StudioDrumsTrack::updateActionTypeAtPoint(juce::Point<float> point, float length)
{
    float position = 0.0f;
    float highlight = 0.0f;
    if (const auto under = getClipUnderPoint(point))
    {
        const float u = under->endBeat - under->startBeat;
        const float r = getBeatByX(point.x) - under->startBeat;
        drumClipActionType = DropAction::replace;
        clipToReplace = under;
        position = under->startBeat;
        highlight = u;
        if (u > length && r < u / 3.0f)
        {
            drumClipActionType = DropAction::preFill;
            highlight = length;
        }
        else if (u > length && r > 2.0f * (u / 3.0f) && r < u - 2.0f)
        {
            drumClipActionType = DropAction::postFill;
            position = under->endBeat - length;
            highlight = length;
        }
        // Tested last so that it overrides the choices above: on a short clip the last 2 beats can
        // reach into the pre-fill or replace range. A clip of 6 beats or less has no post-fill
        // range left.
        if (r >= u - 2.0f)
        {
            drumClipActionType = DropAction::insert;
            clipToReplace = nullptr;
            position = under->endBeat;
            highlight = length;
        }
    }
    else if (boundsContainPoint(point))
    {
        if (const int i = getFirstIndexAfterPosition(point, toleranceFor(length)); i != -1)
            position = clipViews[size_t(i)]->startBeat;
        else
        {
            const auto last = getLastClip();
            // True in a move when the lane holds at most the moved clip. That clip's own end must
            // not serve as the insert beat, so the position stays 0.
            const bool few = drumClipToAddName.isEmpty() && clipViews.size() < 2;
            if (last != nullptr && !few && point.x > float(frameOf(*last).getRight())) position = last->endBeat;
        }
        drumClipActionType = DropAction::insert;
        clipToReplace = nullptr;
        highlight = length;
    }
    else
    {
        drumClipActionType = DropAction::none;
        clipToReplace = nullptr;
    }
    // Kept for the end of the drag, which inserts at this beat.
    clipInsertPositionInBeats = position;
    // The width is the x of `highlight` beats, which holds while beat 0 lies at x 0. The height
    // stops one point short, above the separator line.
    transactionLayerView.setBounds(juce::roundToInt(getXByBeat(position)), 0, juce::roundToInt(getXByBeat(highlight)), getHeight() - 1);
    transactionLayerView.setAlpha(1.0f);
    transactionLayerView.setVisible(true);
    transactionLayerView.toFront(false);
}

void StudioDrumsTrack::previewAt(juce::Point<float> point, float length)
{
    // The order matters: the clips are shifted and laid out first, because the hit test that
    // follows reads the frames they are sliding to.
    moveClipsBy(length, getFirstIndexAfterPosition(point, toleranceFor(length)));
    updateClipsPositions(true);
    updateActionTypeAtPoint(point, length);
}

// Deletes the target and moves the clips behind it so that exactly `length` beats are free in its
// place: for a target at 4-12 and a length of 4, a clip at 12-16 goes to 8-12. With equal lengths
// nothing is deleted or moved here. The target has to be one of clipViews.
void StudioDrumsTrack::removeTargetClipAndShiftSubsequentClips(float length)
{
    const auto target = clipToReplace;
    if (target == nullptr || target == transactionClip) return;
    const double t = beatOf(target->item(), IDs::playEndBeat) - beatOf(target->item(), IDs::playStartBeat);
    if (t == double(length)) return;
    const auto at = std::find(clipViews.begin(), clipViews.end(), target);
    // Copied before the delete, so the loop below doesn't depend on what the delete does to
    // clipViews.
    const std::vector behind(at + 1, clipViews.end());
    QN::DAW::Actions::DeleteClipCommand(target->item()).perform();
    for (const auto& view : behind)
        if (view != transactionClip)
            setBeats(view->item(), beatOf(view->item(), IDs::playStartBeat) + double(length) - t,
                     beatOf(view->item(), IDs::playEndBeat) + double(length) - t);
}

void StudioDrumsTrack::beginAddTransaction(const juce::String& patternName)
{
    drumClipToAddLength = float(getLengthOfMidiFile(patternName));
    drumClipToAddName = patternName;
    // The undo transaction is opened before storeClipsOriginalValues, which can already write
    // beats into the items.
    manager.beginUndoTransaction("Add Drums Clip");
    showHighlight();
    storeClipsOriginalValues();
    updateClipsPositions(true);
}

void StudioDrumsTrack::updateAddTransaction(Point inLane) { previewAt({inLane.x, inLane.y}, drumClipToAddLength); }

void StudioDrumsTrack::endAddTransaction()
{
    if (drumClipActionType != DropAction::none)
    {
        auto& track = trackItem();
        auto clip = QN::DAW::createProjectItem(track.getProject(), IDs::MIDICLIP, "MidiClip");
        QN::DAW::setupMidiClipFromFile(clip, patternFile(drumClipToAddName), true, clipInsertPositionInBeats);
        clip.setProperty(IDs::clipId, track.getProject()->getNextClipId(), false);
        clip.setProperty(DrumIDs::drumSampleName, drumClipToAddName, false);
        clip.setProperty(IDs::playStartBeat, tenths(beatOf(clip, IDs::playStartBeat)), false);
        clip.setProperty(IDs::playEndBeat, tenths(beatOf(clip, IDs::playEndBeat)), false);
        // Performed only for a replace or an insert. A fill puts no clip in the lane: it writes
        // the pattern's name on the clip under the pointer, recorded for undo, and the clip built
        // here is not used.
        QN::DAW::Actions::PunchClipAction punch(clip, track);
        switch (drumClipActionType)
        {
        case DropAction::replace:
            // Goes before the punch, which then lands in a space of the new clip's length.
            removeTargetClipAndShiftSubsequentClips(drumClipToAddLength);
            punch.perform();
            break;
        case DropAction::preFill: clipToReplace->item().setProperty(DrumIDs::drumPrefillSampleName, drumClipToAddName, true); break;
        case DropAction::postFill: clipToReplace->item().setProperty(DrumIDs::drumPostfillSampleName, drumClipToAddName, true); break;
        case DropAction::insert: punch.perform(); break;
        case DropAction::none: break;
        }
    }
    removeChildComponent(&transactionLayerView);
    // An empty name tells updateActionTypeAtPoint that the next drag is a move, so it is cleared
    // even when nothing was dropped.
    drumClipToAddName = {};
}

void StudioDrumsTrack::beginMoveTransaction(const ProjectItem& clip)
{
    // Set before storeClipsOriginalValues, which closes the gap around it. A clip without a view
    // starts no drag, and the update and end calls then leave the clips alone.
    transactionClip = viewOf(clip);
    if (transactionClip == nullptr) return;
    clipToReplace = nullptr;
    // The clip turns invisible but stays in clipViews, which is why the lookups above skip it.
    transactionClip->setAlpha(0.0f);
    manager.beginUndoTransaction("Move Drums Clip");
    showHighlight();
    storeClipsOriginalValues();
    updateClipsPositions(true);
}

void StudioDrumsTrack::updateMoveTransaction(const ProjectItem&, Point inLane)
{
    if (transactionClip != nullptr)
        previewAt({inLane.x, inLane.y}, transactionClip->endBeat - transactionClip->startBeat);
}

// Carries out the last previewed action on the moved clip. A drop outside the lane deletes it, and
// the clips behind stay closed up, since the preview there went back to the baseline. A fill
// copies its pattern name to the target before deleting it. A replace makes room first and then
// moves the clip in.
void StudioDrumsTrack::endMoveTransaction(const ProjectItem&)
{
    removeChildComponent(&transactionLayerView);
    if (transactionClip == nullptr) return;
    // Refers into the view that transactionClip holds, so that pointer is cleared only after the
    // last use of `item`.
    auto& item = transactionClip->item();
    switch (drumClipActionType)
    {
    case DropAction::none: QN::DAW::Actions::DeleteClipCommand(item).perform(); break;
    case DropAction::preFill:
    case DropAction::postFill:
        clipToReplace->item().setProperty(drumClipActionType == DropAction::preFill ? DrumIDs::drumPrefillSampleName
                                                                                     : DrumIDs::drumPostfillSampleName,
                                          item.getProperty(DrumIDs::drumSampleName), true);
        QN::DAW::Actions::DeleteClipCommand(item).perform();
        break;
    case DropAction::replace:
        removeTargetClipAndShiftSubsequentClips(transactionClip->endBeat - transactionClip->startBeat);
        QN::DAW::Actions::MoveClipCommand(trackItem(), item, false, true, clipInsertPositionInBeats).perform();
        break;
    case DropAction::insert:
        QN::DAW::Actions::MoveClipCommand(trackItem(), item, false, true, clipInsertPositionInBeats).perform();
        break;
    }
    transactionClip = nullptr;
    clipToReplace = nullptr;
}

