#pragma once

#include "daw/DawIdentifiers.h"
#include "platform/base/Notifications.h"
#include "platform/base/ScopedObservers.h"
#include "ui/studio/manager/StudioManager.h"
#include "ui/studio/screens/lanes/ClipActionDelegate.h"
#include "ui/studio/screens/lanes/LaneEditMenu.h"
#include "ui/studio/screens/lanes/LaneSelection.h"
#include "ui/studio/screens/lanes/StudioClip.h"
#include "ui/studio/screens/lanes/StudioTrack.h"

#include <memory>
#include <set>
#include <utility>
#include <vector>

// What the drum and audio lanes share about their clip views of type `Clip`: the views, the ones this lane
// marked selected (the clip items' "isSelected", written without undo), the pinch passed on to every view
// and the lane's edit menu, opened over a clip at the point clicked. Every lane drops its selection when a clip
// is about to be selected anywhere ("studioClipSelectedNotification").
template <typename Clip> class ClipsLane : public StudioTrack, public ClipActionDelegate
{
public:
    explicit ClipsLane(StudioManager& studio) : manager(studio)
    {
        selection.observe(Platform::Notifications::Studio::studioClipSelected,
                          [this](const Platform::Notification&) { deselectAllClips(); });
    }

    const std::vector<std::shared_ptr<Clip>>& clips() const { return clipViews; }
    LaneEditMenu& editMenu() { return menu; }

    void pinchGestureStarted() override
    {
        for (const auto& view : clipViews)
            view->pinchGestureStarted();
    }
    void pinchGestureFinished() override
    {
        updateClipsPositions(false);
        for (const auto& view : clipViews)
            view->pinchGestureFinished();
    }

    void clipSelectionChanged(bool selected, StudioClip& clip) override
    {
        auto view = std::static_pointer_cast<Clip>(clip.shared_from_this());
        if (selected)
        {
            view->toFront(false);
            selectedClips.insert(view);
            markSelected(manager, view->item(), getTrackIndex());
        }
        else
            selectedClips.erase(view);
        view->item().setProperty(QN::DAW::IDs::isSelected, selected, false);
    }
    void displayMenuForClip(StudioClip& clip, juce::Point<float> point) override
    {
        manager.disableAutoScroll(true);
        displayActionsPopover({point.x + float(clip.getX()), point.y});
    }
    // Drops this lane's selection (and its menu).
    void deselectAllClips()
    {
        menu.hide();
        for (const auto& view : std::exchange(selectedClips, {}))
            view->item().setProperty(QN::DAW::IDs::isSelected, false, false);
    }

protected:
    StudioManager& manager;
    std::vector<std::shared_ptr<Clip>> clipViews;
    std::set<std::shared_ptr<Clip>> selectedClips;
    LaneEditMenu menu;

private:
    Platform::ScopedObservers selection;
};
