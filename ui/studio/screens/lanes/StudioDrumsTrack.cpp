#include "ui/studio/screens/lanes/StudioDrumsTrack.h"

#include "daw/DawIdentifiers.h"
#include "daw/Project.h"
#include "daw/actions/DeleteClipCommand.h"
#include "daw/actions/DuplicateClipAction.h"
#include "daw/actions/MoveClipCommand.h"
#include "daw/actions/PunchClipAction.h"
#include "daw/studio/DrumIdentifiers.h"
#include "daw/studio/DrumResources.h"
#include "platform/base/Notifications.h"
#include "ui/studio/manager/StudioManager.h"

#include <algorithm>
#include <cmath>

namespace IDs = QN::DAW::IDs;
namespace names = Platform::Notifications;
using QN::DAW::ProjectItem;

namespace
{
constexpr int fadeInMs = 400;
constexpr int fadeOutMs = 200;

double beatOf(const ProjectItem& clip, const juce::Identifier& key) { return double(clip.getProperty(key)); }

void setBeats(ProjectItem& clip, double start, double end)
{
    clip.setProperty(IDs::playStartBeat, start, true);
    clip.setProperty(IDs::playEndBeat, end, true);
}

// To a tenth of a beat, halves away from zero.
double tenths(double beats) { return std::round(float(beats) * 10.0f) / 10.0; }

juce::File patternFile(const juce::String& name) { return DrumResources::folder().getChildFile(name + ".mid"); }

void fade(juce::Component& view, float alpha, int ms)
{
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
    dragImage.setInterceptsMouseClicks(false, false);
}

StudioDrumsTrack::~StudioDrumsTrack() = default;

float StudioDrumsTrack::getXByBeat(float beat) const { return manager.getXByBeat(beat); }

float StudioDrumsTrack::getBeatByX(float x) const { return manager.getBeatBySample(manager.getSampleByX(x)); }

bool StudioDrumsTrack::boundsContainPoint(juce::Point<float> point) const
{
    return getLocalBounds().withTrimmedBottom(1).toFloat().contains(point);
}

void StudioDrumsTrack::createClips()
{
    for (int i = 0; i < trackItem().getNumChildren(); ++i)
        if (const auto child = trackItem().getChild(i); child.hasType(IDs::MIDICLIP)) createClipForItem(child);
    sortClips();
}

void StudioDrumsTrack::sortClips()
{
    std::stable_sort(clipViews.begin(), clipViews.end(), [](const auto& a, const auto& b)
                     { return beatOf(a->item(), IDs::playStartBeat) < beatOf(b->item(), IDs::playStartBeat); });
}

void StudioDrumsTrack::createClipForItem(const ProjectItem& clip)
{
    auto view = DrumClipView::make(clip);
    view->setStartSample(float(clip.getProperty(IDs::playStartSample)));
    view->setDelegate(this);
    const ProjectItem handle = view->item();
    view->onDrag = [this, handle](LaneDrag::Phase phase, juce::Point<float> inLane)
    { clipActions.handleClipDrag(actionPhase(phase), handle, {inLane.x, inLane.y}); };
    if (duplicateActionBegan) view->setAlpha(0.0f);
    addAndMakeVisible(*view);
    clipViews.push_back(view);
    sortClips();
    if (view->isClipSelected()) clipSelectionChanged(true, *view);
    updateClipsPositions(false);
    if (duplicateActionBegan)
    {
        fade(*view, 1.0f, fadeInMs);
        duplicateActionBegan = false;
    }
}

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
                           for (const auto& view : std::exchange(leaving, {}))
                           {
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
    const bool hide = getXByBeat(8.0f) < 40.0f;
    for (const auto& view : clipViews)
    {
        view->hideLabels(hide);
        const float x0 = getXByBeat(float(beatOf(view->item(), IDs::playStartBeat)));
        const float x1 = getXByBeat(float(beatOf(view->item(), IDs::playEndBeat)));
        const juce::Rectangle<int> frame(juce::roundToInt(x0), 0, juce::roundToInt(x1) - juce::roundToInt(x0), getHeight() - 1);
        if (animated)
            juce::Desktop::getInstance().getAnimator().animateComponent(view.get(), frame, view->getAlpha(), fadeOutMs, false, 1.0, 1.0);
        else
            view->setBounds(frame);
    }
}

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
    return selectedClips.empty() ? nullptr : *selectedClips.begin();
}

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
    if (track.getNumChildren() == 0) return;
    track.getProject()->beginTransaction("Delete All Clips");
    for (int i = track.getNumChildren() - 1; i >= 0; --i)
    {
        auto child = track.getChild(i);
        child.removeProperty(DrumIDs::drumPrefillSampleName, true);
        child.removeProperty(DrumIDs::drumPostfillSampleName, true);
        child.removeFromParent(true);
    }
    track.setProperty(IDs::edited, true, true);
}

void StudioDrumsTrack::performDuplicateTransactionForClip(DrumClipView& view)
{
    duplicateActionBegan = true;
    manager.beginUndoTransaction("Duplicate Drums Clip");
    auto& clip = view.item();
    clip.setProperty(IDs::isSelected, false, false);
    const double s = beatOf(clip, IDs::playStartBeat);
    const double length = beatOf(clip, IDs::playEndBeat) - s;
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
        if (!patternFile(name).existsAsFile()) continue;
        auto clip = QN::DAW::createProjectItem(track.getProject(), IDs::MIDICLIP, "MidiClip");
        QN::DAW::setupMidiClipFromFile(clip, patternFile(name), true, position);
        clip.setProperty(IDs::clipId, track.getProject()->getNextClipId(), false);
        clip.setProperty(DrumIDs::drumSampleName, name, false);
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
    if (!file.existsAsFile() || !in.openedOk() || !midi.readFrom(in)) return 0.0;
    juce::MidiMessageSequence tempos;
    midi.findAllTempoEvents(tempos);
    const int last = tempos.getNumEvents() - 1;
    const double tempo = last >= 0 ? 60.0 / tempos.getEventPointer(last)->message.getTempoSecondsPerQuarterNote() : 60.0;
    const double ticks = midi.getLastTimestamp();
    const double perQuarter = midi.getTimeFormat() > 0 ? double(midi.getTimeFormat()) : 960.0;
    return std::round(float(tempo * (ticks / perQuarter / 60.0) * 10.0)) / 10.0;
}

void StudioDrumsTrack::undoRedoNotificationObserver(const Platform::Notification& notification)
{
    static const juce::StringArray laidOutHere{"Move Drums Clip", "Duplicate Drums Clip", "Add Drums Clip", "Paste Audio"};
    if (laidOutHere.contains(notification.userInfo.get(names::Studio::description, {}))) updateClipsPositions(false);
}

std::shared_ptr<DrumClipView> StudioDrumsTrack::viewOf(const ProjectItem& clip) const
{
    for (const auto& view : clipViews)
        if (view->item().getValueTree() == clip.getValueTree()) return view;
    return nullptr;
}

// The drags.

void StudioDrumsTrack::showHighlight()
{
    addChildComponent(transactionLayerView);
    transactionLayerView.toBehind(&getLineView());
}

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
    return juce::Desktop::getInstance().getAnimator().getComponentDestination(const_cast<DrumClipView*>(&view));
}

std::shared_ptr<DrumClipView> StudioDrumsTrack::getClipUnderPoint(juce::Point<float> point) const
{
    for (const auto& view : clipViews)
        if (view != transactionClip && frameOf(*view).toFloat().contains(point)) return view;
    return nullptr;
}

std::shared_ptr<DrumClipView> StudioDrumsTrack::getLastClip() const
{
    if (clipViews.empty()) return nullptr;
    if (clipViews.back() == transactionClip && clipViews.size() > 1) return clipViews[clipViews.size() - 2];
    return clipViews.back();
}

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
    clipInsertPositionInBeats = position;
    transactionLayerView.setBounds(juce::roundToInt(getXByBeat(position)), 0, juce::roundToInt(getXByBeat(highlight)), getHeight() - 1);
    transactionLayerView.setAlpha(1.0f);
    transactionLayerView.setVisible(true);
    transactionLayerView.toFront(false);
}

void StudioDrumsTrack::previewAt(juce::Point<float> point, float length)
{
    moveClipsBy(length, getFirstIndexAfterPosition(point, toleranceFor(length)));
    updateClipsPositions(true);
    updateActionTypeAtPoint(point, length);
}

void StudioDrumsTrack::removeTargetClipAndShiftSubsequentClips(float length)
{
    const auto target = clipToReplace;
    if (target == nullptr || target == transactionClip) return;
    const double t = beatOf(target->item(), IDs::playEndBeat) - beatOf(target->item(), IDs::playStartBeat);
    if (t == double(length)) return;
    const auto at = std::find(clipViews.begin(), clipViews.end(), target);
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
        QN::DAW::Actions::PunchClipAction punch(clip, track);
        switch (drumClipActionType)
        {
        case DropAction::replace:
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
    drumClipToAddName = {};
}

void StudioDrumsTrack::beginMoveTransaction(const ProjectItem& clip)
{
    transactionClip = viewOf(clip);
    if (transactionClip == nullptr) return;
    clipToReplace = nullptr;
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

void StudioDrumsTrack::endMoveTransaction(const ProjectItem&)
{
    removeChildComponent(&transactionLayerView);
    if (transactionClip == nullptr) return;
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

bool StudioDrumsTrack::isPlaying() const { return manager.isPlaying(); }
bool StudioDrumsTrack::hasScrollView() const { return findParentComponentOfClass<juce::Viewport>() != nullptr; }

bool StudioDrumsTrack::isScrollTracking() const
{
    const auto* viewport = findParentComponentOfClass<juce::Viewport>();
    return viewport != nullptr && viewport->isCurrentlyScrollingOnDrag();
}

void StudioDrumsTrack::disableAutoScroll(bool off) { manager.disableAutoScroll(off); }

void StudioDrumsTrack::showDragImage(const ProjectItem& clip, bool)
{
    const auto view = viewOf(clip);
    if (view == nullptr) return;
    dragImage.setImage(view->createComponentSnapshot(view->getLocalBounds()));
    dragImage.setBounds(view->getBounds());
    addAndMakeVisible(dragImage);
}

void StudioDrumsTrack::moveDragImage(Point to) { dragImage.setCentrePosition(juce::roundToInt(to.x), dragImage.getBounds().getCentreY()); }

void StudioDrumsTrack::removeDragImage()
{
    removeChildComponent(&dragImage);
    dragImage.setImage({});
}
