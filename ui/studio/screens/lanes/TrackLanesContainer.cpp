/*
 * Stacks the lanes that the factory builds and passes size, pinch and recording calls on to them.
 * The selection has no field of its own: it is whichever lane lies under the centre of the
 * highlight, so code that changes the lanes' frames has to take the highlight along. createTracks
 * gives the lanes a provisional width and rebuildTracks has to follow it. For the clip editor,
 * time, snapping and undo calls go to the manager, while lane positions and nodes are answered
 * here.
 */
#include "ui/studio/screens/lanes/TrackLanesContainer.h"

#include "daw/DawIdentifiers.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "ui/studio/manager/StudioManager.h"
#include "ui/studio/screens/lanes/StudioAudioTrack.h"
#include "ui/studio/screens/lanes/StudioTrackViewsFactory.h"
#include "ui/studio/screens/lanes/StudioTrack.h"

#include <algorithm>

namespace IDs = QN::DAW::IDs;
namespace names = Platform::Notifications;

TrackLanesContainer::TrackLanesContainer(StudioManager& studio, Idiom deviceIdiom)
    : manager(studio), idiom(deviceIdiom), trackHeight(StudioManager::preferredLayout(deviceIdiom).trackHeight)
{
    // Added hidden and before any lane, so that the lanes created later lie in front of it. The
    // first selection shows it.
    addChildComponent(highlight);
}

TrackLanesContainer::~TrackLanesContainer() = default;

void TrackLanesContainer::createTracks()
{
    for (const auto& lane : lanes)
        removeChildComponent(lane.get());
    lanes.clear();
    lanes = tracksViewsForCurrentProject(manager, clipCopies, &clipEditor);
    const int height = int(trackHeight);
    for (size_t i = 0; i < lanes.size(); ++i)
    {
        auto& lane = *lanes[i];
        // Each top is cut to whole points from the full product, so fractions don't pile up: at a
        // height of 70.5, lanes 1 and 2 start at 70 and 141.
        lane.setBounds(0, int(trackHeight * double(i)), defaultLaneWidth, height);
        addAndMakeVisible(lane);
        lane.setTrackIndex(int(i));
        lane.createClips();
    }
    if (idiom == Idiom::tablet && !lanes.empty()) lanes.back()->getLineView().setVisible(false);
    clipCopies = {};
    // A visible highlight keeps its frame, so the selection carries over by position. Until
    // rebuildTracks widens the lanes, its centre can lie to the right of them, and
    // getSelectedTrack then answers -1.
    if (!highlight.isVisible()) highlight.setBounds(0, 0, getWidth(), height);
}

void TrackLanesContainer::rebuildTracks()
{
    if (!highlight.isVisible()) highlight.setSize(getWidth(), int(trackHeight));
    for (const auto& lane : lanes)
    {
        lane->setSize(getWidth(), lane->getHeight());
        lane->updateClipsPositions(false);
    }
    if (highlight.isVisible()) highlight.setSize(getWidth(), highlight.getHeight());
}

void TrackLanesContainer::setTracksHeight(double height)
{
    trackHeight = height;
    // Read before the frames change, because the old highlight would point at another lane
    // afterwards: going from 60 to 120 points, lane 2's centre at 150 falls into lane 1. With -1,
    // selectTrack does nothing.
    const int selected = getSelectedTrack();
    for (size_t i = 0; i < lanes.size(); ++i)
    {
        lanes[i]->setBounds(lanes[i]->getX(), int(height * double(i)), lanes[i]->getWidth(), int(height));
        lanes[i]->updateClipsPositions(false);
    }
    selectTrack(selected);
}

double TrackLanesContainer::getTotalTracksHeight() const
{
    double total = 0.0;
    for (const auto& lane : lanes)
        total += lane->getHeight();
    return total;
}

// With lanes 80 points high, y 30 in the drum lane gives 1 and y 170 gives 2. The 1 is given even
// if there is no second lane, and without lanes the answer is -1.
int TrackLanesContainer::getAudioTrackByY(double y) const
{
    y = std::max(y, 0.0);
    for (size_t i = 0; i < lanes.size(); ++i)
        if (trackHeight * double(i) <= y && y < trackHeight * double(i + 1))
            return dynamic_cast<const StudioAudioTrack*>(lanes[i].get()) != nullptr ? int(i) : 1;
    return int(lanes.size()) - 1;
}

void TrackLanesContainer::selectTrack(int lane)
{
    if (lane >= 0 && lane < int(lanes.size()))
        updateSelectedTrackLayer(lanes[size_t(lane)]->getBounds().toFloat().getCentre());
}

// Doesn't ask whether the highlight is visible. While hidden it is kept on the top lane's frame,
// so after rebuildTracks lane 0 counts as selected before any click.
int TrackLanesContainer::getSelectedTrack() const
{
    const auto centre = highlight.getBounds().toFloat().getCentre();
    for (size_t i = 0; i < lanes.size(); ++i)
        if (lanes[i]->getBounds().toFloat().contains(centre)) return int(i);
    return -1;
}

void TrackLanesContainer::updateSelectedTrackLayer(juce::Point<float> point)
{
    for (const auto& lane : lanes)
        if (lane->getBounds().toFloat().contains(point))
        {
            highlight.setBounds(lane->getBounds());
            highlight.setVisible(true);
            return;
        }
}

// Compares the selected lane before and after the highlight moves. A change is posted with the new
// lane index; no change opens the lane's menu. A click that hits no lane leaves the highlight
// alone and so counts as no change.
void TrackLanesContainer::containerTouched(juce::Point<float> point)
{
    const int old = getSelectedTrack();
    auto& centre = Platform::NotificationCenter::shared();
    centre.post(names::Studio::studioClipSelected);
    updateSelectedTrackLayer(point);
    // Posted after the highlight has moved, so a receiver that asks for the selected lane gets the
    // new one.
    centre.post(names::Studio::updateChannelStrip);
    const int selected = getSelectedTrack();
    if (selected == old)
    {
        // Without a selected lane there is no menu to open.
        if (old >= 0)
        {
            auto& lane = *lanes[size_t(old)];
            lane.displayActionsPopover(lane.getLocalPoint(this, point));
        }
        return;
    }
    centre.post(names::Studio::trackSelectedChanged,
                Platform::NotificationInfo().set(names::SongPlayer::trackIndex, int64_t(selected)));
}

// At most one lane ends up armed. An index that names no lane, such as -1, disarms them all, and
// getArmedTrack then answers -1. Each lane must be bound to its node.
void TrackLanesContainer::armTrack(int lane)
{
    for (size_t i = 0; i < lanes.size(); ++i)
    {
        auto& track = *lanes[i]->getItemWrapper()->getItem();
        track.setProperty(IDs::recButton, false, false);
        if (int(i) == lane) track.setProperty(IDs::recButton, true, false);
    }
}

int TrackLanesContainer::getArmedTrack() const
{
    for (size_t i = 0; i < lanes.size(); ++i)
        if (bool(lanes[i]->getItemWrapper()->getItem()->getPropertyOr(IDs::recButton, false))) return int(i);
    return -1;
}

void TrackLanesContainer::pinchGestureStarted()
{
    for (const auto& lane : lanes)
        lane->pinchGestureStarted();
}

void TrackLanesContainer::pinchGestureFinished()
{
    for (const auto& lane : lanes)
        lane->pinchGestureFinished();
}

void TrackLanesContainer::updateRecordingClip()
{
    for (const auto& lane : lanes)
        lane->updateRecordingClip();
}

void TrackLanesContainer::mouseUp(const juce::MouseEvent& event)
{
    // A drag scrolls the timeline; only a click selects.
    if (!event.mouseWasDraggedSinceMouseDown()) containerTouched(event.getEventRelativeTo(this).position);
}

bool TrackLanesContainer::isPlaying() const { return manager.isPlaying(); }
void TrackLanesContainer::disableAutoScroll(bool off) { manager.disableAutoScroll(off); }
float TrackLanesContainer::getSnappedSampleByX(float x) const { return manager.getSnappedSampleByX(x); }
float TrackLanesContainer::getXBySample(float sample) const { return manager.getXBySample(sample); }
float TrackLanesContainer::getSampleByX(float x) const { return manager.getSampleByX(x); }
float TrackLanesContainer::getSnappedSample(float sample) const { return manager.getSnappedSample(sample); }
void TrackLanesContainer::beginUndoTransaction(const juce::String& name) { manager.beginUndoTransaction(name.toStdString()); }

bool TrackLanesContainer::hasScrollView() const { return findParentComponentOfClass<juce::Viewport>() != nullptr; }

// Without a viewport around the container, nothing counts as scrolling.
bool TrackLanesContainer::isScrollTracking() const
{
    const auto* viewport = findParentComponentOfClass<juce::Viewport>();
    return viewport != nullptr && viewport->isCurrentlyScrollingOnDrag();
}

void TrackLanesContainer::hideEditMenu()
{
    // Only audio lanes have an edit menu; the cast passes over the drum lane.
    for (const auto& lane : lanes)
        if (auto* audio = dynamic_cast<StudioAudioTrack*>(lane.get())) audio->editMenu().hide();
}

// Like getLaneItem, accepts an index that names no lane, which getAudioTrackByY can give when
// there are too few: the answer is then 0 here and an empty item there.
double TrackLanesContainer::getLaneY(int lane) const
{
    return lane >= 0 && lane < int(lanes.size()) ? double(lanes[size_t(lane)]->getY()) : 0.0;
}

QN::DAW::ProjectItem TrackLanesContainer::getLaneItem(int lane) const
{
    return lane >= 0 && lane < int(lanes.size()) ? *lanes[size_t(lane)]->getItemWrapper()->getItem() : QN::DAW::ProjectItem();
}
