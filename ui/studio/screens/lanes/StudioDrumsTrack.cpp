/*
 * Keeps a row of clip views in step with the MIDI clips of the drum track's item. Edits write to
 * the project tree; clips added or removed there come back through itemChildAdded and
 * itemChildRemoved, which create a view or fade one out. A view's place is computed from its
 * item's start and end beats through getXByBeat, so code that changes beats must call
 * updateClipsPositions afterwards. Duplicating also passes a flag to the next view created, which
 * then fades in.
 */
#include "ui/studio/screens/lanes/StudioDrumsTrack.h"

#include "daw/DawIdentifiers.h"
#include "daw/Project.h"
#include "daw/actions/DuplicateClipAction.h"
#include "daw/actions/PunchClipAction.h"
#include "daw/studio/DrumIdentifiers.h"
#include "platform/base/Notifications.h"
#include "ui/studio/manager/StudioManager.h"
#include "ui/studio/screens/lanes/DrumClipBeats.h"

#include <algorithm>
#include <cmath>

namespace IDs = QN::DAW::IDs;
namespace names = Platform::Notifications;
using QN::DAW::ProjectItem;
using namespace DrumClipBeats;

namespace
{
constexpr int fadeInMs = 400;
constexpr int fadeOutMs = 200;

void fade(juce::Component& view, float alpha, int ms)
{
    // The target bounds are the current ones, so only the alpha changes. Anything that moves the
    // view should be done before this call.
    juce::Desktop::getInstance().getAnimator().animateComponent(&view, view.getBounds(), alpha, ms, false, 1.0, 1.0);
}

DrumClipActions::Phase actionPhase(LaneDrag::Phase phase)
{
    switch (phase)
    {
    case LaneDrag::Phase::began: return DrumClipActions::Phase::began;
    case LaneDrag::Phase::changed: return DrumClipActions::Phase::changed;
    case LaneDrag::Phase::ended: break;
    }
    return DrumClipActions::Phase::ended;
}
} // namespace

std::shared_ptr<StudioDrumsTrack> StudioDrumsTrack::make(StudioManager& manager, const ProjectItem& track)
{
    auto lane = std::make_shared<StudioDrumsTrack>(manager);
    lane->bind(track);
    return lane;
}

StudioDrumsTrack::StudioDrumsTrack(StudioManager& studio) : ClipsLane(studio)
{
    observers.observe(names::Studio::undoAction, this, &StudioDrumsTrack::undoRedoNotificationObserver);
    observers.observe(names::Studio::redoAction, this, &StudioDrumsTrack::undoRedoNotificationObserver);
    // The image lies over the clips during a drag, so it must let the pointer through to them.
    dragImage.setInterceptsMouseClicks(false, false);
}

StudioDrumsTrack::~StudioDrumsTrack() = default;

float StudioDrumsTrack::getXByBeat(float beat) const { return manager.getXByBeat(beat); }

float StudioDrumsTrack::getBeatByX(float x) const { return manager.getBeatBySample(manager.getSampleByX(x)); }

bool StudioDrumsTrack::boundsContainPoint(juce::Point<float> point) const
{
    // The bottom pixel row is left out, matching the clip height of getHeight() - 1 set in
    // updateClipsPositions.
    return getLocalBounds().withTrimmedBottom(1).toFloat().contains(point);
}

void StudioDrumsTrack::createClips()
{
    for (int i = 0; i < trackItem().getNumChildren(); ++i)
        if (const auto child = trackItem().getChild(i); child.hasType(IDs::MIDICLIP) && viewOf(child) == nullptr)
            createClipForItem(child);
    sortClips();
}

void StudioDrumsTrack::sortClips()
{
    // Stable, so clips that start on the same beat keep their relative order.
    std::stable_sort(clipViews.begin(), clipViews.end(), [](const auto& a, const auto& b)
                     { return beatOf(a->item(), IDs::playStartBeat) < beatOf(b->item(), IDs::playStartBeat); });
}

void StudioDrumsTrack::createClipForItem(const ProjectItem& clip)
{
    auto view = DrumClipView::make(clip);
    view->setStartSample(float(clip.getProperty(IDs::playStartSample)));
    view->setDelegate(this);
    // The handlers below live in the view, so they capture its item; capturing the shared pointer
    // would make the view own itself and never be freed.
    const ProjectItem handle = view->item();
    view->onDrag = [this, handle](LaneDrag::Phase phase, juce::Point<float> inLane)
    { clipActions.handleClipDrag(actionPhase(phase), handle, {inLane.x, inLane.y}); };
    // The init-capture makes a non-const copy of the const handle, and mutable lets the handler
    // pass it on as such.
    view->onFillDrag = [this, clip = ProjectItem(handle)](LaneDrag::Phase phase, bool preFill, juce::Point<float> inLane) mutable
    { clipActions.handleFillDrag(actionPhase(phase), clip, preFill, {inLane.x, inLane.y}); };
    // Only the view made by a duplicate starts transparent; the flag is cleared below, so later
    // clips appear at once.
    if (duplicateActionBegan) view->setAlpha(0.0f);
    addAndMakeVisible(*view);
    clipViews.push_back(view);
    sortClips();
    // An item can arrive with isSelected already set, so the lane is told of it here just as if
    // the clip had been clicked.
    if (view->isClipSelected()) clipSelectionChanged(true, *view);
    updateClipsPositions(false);
    if (duplicateActionBegan)
    {
        fade(*view, 1.0f, fadeInMs);
        duplicateActionBegan = false;
    }
}

// Fades the view out and removes it when the timer fires. Until then it stays in clipViews, so
// loops over that list still meet clips that have already left the track. A tree without a view is
// ignored.
void StudioDrumsTrack::destroyClipForItem(const juce::ValueTree& clip)
{
    const auto found = std::find_if(clipViews.begin(), clipViews.end(),
                                    [&](const auto& view) { return view->item().getValueTree() == clip; });
    if (found == clipViews.end()) return;
    fade(**found, 0.0f, fadeOutMs);
    leaving.push_back(*found);
    // The clips removed together leave together.
    leavingTimer.start(fadeOutMs,
                       [this]
                       {
                           // The exchange empties `leaving` and holds the views through the loop,
                           // so a view stays alive while it is removed from the lane and from
                           // clipViews.
                           for (const auto& view : std::exchange(leaving, {}))
                           {
                               // Detached first, so the item no longer reports to a view that is
                               // going away.
                               view->getItemWrapper().setDelegate({});
                               removeChildComponent(view.get());
                               std::erase(clipViews, view);
                           }
                       });
}

void StudioDrumsTrack::itemChildAdded(const juce::ValueTree& child)
{
    if (child.hasType(IDs::MIDICLIP)) createClipForItem(ProjectItem(trackItem().getProject(), child));
}

void StudioDrumsTrack::itemChildRemoved(const juce::ValueTree& child)
{
    if (child.hasType(IDs::MIDICLIP)) destroyClipForItem(child);
}

void StudioDrumsTrack::updateClipsPositions(bool animated)
{
    // Labels go once beat 8 lies left of x = 40; with beat 0 at x = 0 that means less than 5
    // pixels a beat.
    const bool hide = getXByBeat(8.0f) < 40.0f;
    for (const auto& view : clipViews)
    {
        view->hideLabels(hide);
        const float x0 = getXByBeat(float(beatOf(view->item(), IDs::playStartBeat)));
        const float x1 = getXByBeat(float(beatOf(view->item(), IDs::playEndBeat)));
        // The width is the difference of the rounded edges, so touching clips leave no gap. Edges
        // at 10.4 and 20.6 give x = 10 and width 11, and the next clip starts at 21; rounding the
        // width 10.2 itself would leave a pixel open.
        const juce::Rectangle<int> frame(juce::roundToInt(x0), 0, juce::roundToInt(x1) - juce::roundToInt(x0), getHeight() - 1);
        if (animated)
            juce::Desktop::getInstance().getAnimator().animateComponent(view.get(), frame, view->getAlpha(), fadeOutMs, false, 1.0, 1.0);
        else
            view->setBounds(frame);
    }
}

// Nothing is offered during playback. Otherwise "Delete Sequence" is offered even without a
// selection, while the other two need a selected clip.
void StudioDrumsTrack::displayActionsPopover(juce::Point<float> point)
{
    if (manager.isPlaying()) return;
    std::vector<LaneEditMenu::Item> offered;
    if (!selectedClips.empty())
    {
        offered.push_back({"Cymbal", [this] { menuCymbal(); }});
        offered.push_back({"Duplicate", [this] { menuDuplicate(); }});
    }
    offered.push_back({"Delete Sequence", [this] { menuDeleteTrack(); }});
    menu.show(*this, point, std::move(offered));
}

std::shared_ptr<DrumClipView> StudioDrumsTrack::anySelected() const
{
    // With several clips selected, the menu actions apply to just the first one the container
    // yields.
    return selectedClips.empty() ? nullptr : *selectedClips.begin();
}

// Works as a toggle: a clip that has a cymbal loses it, and one without gets the cymbal of its
// pattern's family. The family is the name up to the first underscore, so "Rock_01" and "Rock"
// both give "Rock_Cymbal".
void StudioDrumsTrack::menuCymbal()
{
    const auto view = anySelected();
    if (view == nullptr) return;
    manager.beginUndoTransaction("Drum Clip Cymbal");
    auto& clip = view->item();
    if (clip.hasProperty(DrumIDs::drumCymbalSampleName))
    {
        clip.removeProperty(DrumIDs::drumCymbalSampleName, true);
        return;
    }
    const juce::String pattern = clip.getProperty(DrumIDs::drumSampleName).toString();
    const juce::String lead = pattern.containsChar('_') ? pattern.upToFirstOccurrenceOf("_", false, false) : pattern;
    clip.setProperty(DrumIDs::drumCymbalSampleName, lead + "_Cymbal", true);
}

void StudioDrumsTrack::menuDuplicate()
{
    if (const auto view = anySelected()) performDuplicateTransactionForClip(*view);
}

void StudioDrumsTrack::menuDeleteTrack()
{
    auto& track = trackItem();
    // Returns before the transaction opens, so an empty track adds no undo step.
    if (track.getNumChildren() == 0) return;
    track.getProject()->beginTransaction("Delete All Clips");
    // Runs backwards because each removal shifts the indices of the children after it.
    for (int i = track.getNumChildren() - 1; i >= 0; --i)
    {
        auto child = track.getChild(i);
        child.removeProperty(DrumIDs::drumPrefillSampleName, true);
        child.removeProperty(DrumIDs::drumPostfillSampleName, true);
        child.removeFromParent(true);
    }
    track.setProperty(IDs::edited, true, true);
}

// Opens room after the clip, then inserts the copy. For a clip over beats 4 to 8 the length is 4,
// so a clip at 8 to 12 moves to 12 to 16 and leaves 8 to 12 open.
void StudioDrumsTrack::performDuplicateTransactionForClip(DrumClipView& view)
{
    // Set before the action runs, because createClipForItem reads it when the copy joins the
    // track.
    duplicateActionBegan = true;
    manager.beginUndoTransaction("Duplicate Drums Clip");
    auto& clip = view.item();
    // The original is unselected while the action copies it and selected again at the end, so the
    // copy doesn't start out selected as well.
    clip.setProperty(IDs::isSelected, false, false);
    const double s = beatOf(clip, IDs::playStartBeat);
    const double length = beatOf(clip, IDs::playEndBeat) - s;
    // The strict comparison leaves the clip itself in place. Both new beats are computed before
    // setBeats is entered, so neither sees a changed value.
    for (const auto& other : clipViews)
        if (beatOf(other->item(), IDs::playStartBeat) > s)
            setBeats(other->item(), beatOf(other->item(), IDs::playStartBeat) + length,
                     beatOf(other->item(), IDs::playEndBeat) + length);
    updateClipsPositions(true);
    QN::DAW::Actions::DuplicateClipAction(clip).perform();
    clip.setProperty(IDs::isSelected, true, false);
}

void StudioDrumsTrack::performAddRandomClipsTransaction(const juce::StringArray& patterns)
{
    manager.beginUndoTransaction("Add Drums Clip");
    auto& track = trackItem();
    for (int i = track.getNumChildren() - 1; i >= 0; --i)
        track.getChild(i).removeFromParent(true);
    track.setProperty(IDs::edited, true, true);
    double position = 0.0;
    for (const auto& name : patterns)
    {
        // A name without a file is skipped without advancing the position, so it leaves no hole in
        // the sequence.
        if (!patternFile(name).existsAsFile()) continue;
        auto clip = QN::DAW::createProjectItem(track.getProject(), IDs::MIDICLIP, "MidiClip");
        QN::DAW::setupMidiClipFromFile(clip, patternFile(name), true, position);
        // The properties are set before the clip joins the track, so the view made on insertion
        // finds them complete.
        clip.setProperty(IDs::clipId, track.getProject()->getNextClipId(), false);
        clip.setProperty(DrumIDs::drumSampleName, name, false);
        // Clip ends and the running position are both rounded to whole beats, which keeps the
        // sequence on the grid: a length of 7.9 moves the next clip on by 8.
        clip.setProperty(IDs::playEndBeat, std::round(beatOf(clip, IDs::playEndBeat)), false);
        QN::DAW::Actions::PunchClipAction(clip, track).perform();
        position += std::round(getLengthOfMidiFile(name));
    }
}

double StudioDrumsTrack::getLengthOfMidiFile(const juce::String& name)
{
    const juce::File file = patternFile(name);
    juce::FileInputStream in(file);
    juce::MidiFile midi;
    // A missing, unopenable or unreadable file counts as length 0.
    if (!file.existsAsFile() || !in.openedOk() || !midi.readFrom(in)) return 0.0;
    juce::MidiMessageSequence tempos;
    midi.findAllTempoEvents(tempos);
    const int last = tempos.getNumEvents() - 1;
    // The last tempo event counts: 0.5 seconds per quarter note gives 120. Without one, 60 makes
    // the tempo factor below equal to 1, so 3840 ticks at 960 per quarter give 4.0.
    const double tempo = last >= 0 ? 60.0 / tempos.getEventPointer(last)->message.getTempoSecondsPerQuarterNote() : 60.0;
    const double ticks = midi.getLastTimestamp();
    // JUCE reports SMPTE timing as a negative format, which is no tick count per quarter note; 960
    // is used instead.
    const double perQuarter = midi.getTimeFormat() > 0 ? double(midi.getTimeFormat()) : 960.0;
    // Scaling by ten around the rounding keeps one decimal: 7.96 becomes 79.6, then 80, then 8.0.
    return std::round(float(tempo * (ticks / perQuarter / 60.0) * 10.0)) / 10.0;
}

void StudioDrumsTrack::undoRedoNotificationObserver(const Platform::Notification& notification)
{
    // Matched against the names given to the undo transactions, so renaming one of them where it
    // is begun means changing it here too. Undoing such a step can change beats without adding or
    // removing a clip, hence the explicit layout.
    static const juce::StringArray laidOutHere{"Move Drums Clip", "Duplicate Drums Clip", "Add Drums Clip", "Paste Audio"};
    if (laidOutHere.contains(notification.userInfo.get(names::Studio::description, {}))) updateClipsPositions(false);
}

std::shared_ptr<DrumClipView> StudioDrumsTrack::viewOf(const ProjectItem& clip) const
{
    // ValueTree equality means the same underlying node, so a duplicate with equal properties is
    // not mistaken for its original.
    for (const auto& view : clipViews)
        if (view->item().getValueTree() == clip.getValueTree()) return view;
    return nullptr;
}

bool StudioDrumsTrack::isPlaying() const { return manager.isPlaying(); }
bool StudioDrumsTrack::hasScrollView() const { return findParentComponentOfClass<juce::Viewport>() != nullptr; }

bool StudioDrumsTrack::isScrollTracking() const
{
    const auto* viewport = findParentComponentOfClass<juce::Viewport>();
    return viewport != nullptr && viewport->isCurrentlyScrollingOnDrag();
}

void StudioDrumsTrack::disableAutoScroll(bool off) { manager.disableAutoScroll(off); }

// Takes a snapshot when the drag starts, so later changes to the view don't show in the image. A
// clip without a view gets no image.
void StudioDrumsTrack::showDragImage(const ProjectItem& clip, bool)
{
    const auto view = viewOf(clip);
    if (view == nullptr) return;
    dragImage.setImage(view->createComponentSnapshot(view->getLocalBounds()));
    dragImage.setBounds(view->getBounds());
    addAndMakeVisible(dragImage);
}

// Only x follows the pointer; the vertical centre stays where showDragImage put it.
void StudioDrumsTrack::moveDragImage(Point to) { dragImage.setCentrePosition(juce::roundToInt(to.x), dragImage.getBounds().getCentreY()); }

void StudioDrumsTrack::removeDragImage()
{
    removeChildComponent(&dragImage);
    // Drops the snapshot too, so its pixels aren't held until the next drag.
    dragImage.setImage({});
}
