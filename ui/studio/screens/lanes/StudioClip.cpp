/*
 * Turns the pointer events on a clip into a drag, a hold that selects, or a tap. mouseDown arms
 * the drag tracker and the hold timer together, and mouseUp looks at what became of both to decide
 * whether the release is a tap. Selection is not written here: select() reports it to the
 * delegate, and isClipSelected() reads the result back from the bound item.
 */
#include "ui/studio/screens/lanes/StudioClip.h"

#include "daw/DawIdentifiers.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "ui/studio/screens/lanes/ClipActionDelegate.h"

namespace names = Platform::Notifications;

StudioClip::StudioClip() = default;

StudioClip::~StudioClip() = default;

void StudioClip::bind(const QN::DAW::ProjectItem& clip)
{
    itemWrapper = std::make_unique<ItemWrapper>(clip, weak_from_this());
}

bool StudioClip::isClipSelected() const
{
    return itemWrapper != nullptr && bool(item().getProperty(QN::DAW::IDs::isSelected));
}

void StudioClip::mouseDown(const juce::MouseEvent& event)
{
    drag.down(event);
    longPressed = false;
    longPress.start(longPressMs,
                    [this]
                    {
                        longPressed = true;
                        select();
                        if (delegate != nullptr) delegate->clipLongPressChanged(*this, true);
                    });
    // A selected clip drags itself; an unselected one leaves the drag to the timeline's scrolling.
    setViewportIgnoreDragFlag(isClipSelected());
}

void StudioClip::mouseDrag(const juce::MouseEvent& event)
{
    if (const auto phase = drag.drag(event))
    {
        // Once the tracker reports a drag, the press no longer counts as held still.
        longPress.stop();
        dragStep(*phase, event);
    }
}

void StudioClip::mouseUp(const juce::MouseEvent& event)
{
    longPress.stop();
    if (const auto phase = drag.up())
        dragStep(*phase, event);
    else if (!longPressed)
        tapped(event.position);
    endLongPress();
}

void StudioClip::endLongPress()
{
    if (longPressed && delegate != nullptr) delegate->clipLongPressChanged(*this, false);
    longPressed = false;
}

void StudioClip::dragStep(LaneDrag::Phase phase, const juce::MouseEvent& event)
{
    // Decided once as the drag begins, so a selection change midway can't give handleDrag a start
    // without an end.
    if (phase == LaneDrag::Phase::began) dragging = isClipSelected();
    if (dragging) handleDrag(phase, event);
    if (phase == LaneDrag::Phase::ended) dragging = false;
}

void StudioClip::tapped(juce::Point<float> point)
{
    // Tested before select() below, so the click that first selects a clip doesn't ask for its
    // menu.
    if (isClipSelected())
    {
        menuRequest.start(menuDelayMs,
                          [this, point]
                          {
                              if (delegate != nullptr) delegate->displayMenuForClip(*this, point);
                          });
    }
    select();
}

void StudioClip::select()
{
    // Posted first, because the lanes' answer to it would otherwise drop the selection made on the
    // next line.
    Platform::NotificationCenter::shared().post(names::Studio::studioClipSelected);
    if (delegate != nullptr) delegate->clipSelectionChanged(true, *this);
}
