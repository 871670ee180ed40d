#pragma once

#include "ui/studio/screens/lanes/LaneDrag.h"
#include "ui/kit/OneShotTimer.h"
#include "ui/studio/items/ItemWrapper.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ClipActionDelegate;

// The base of every clip view on a studio lane. It is bound to one clip item, whose "isSelected" is the one
// selection of the timeline: a click on the clip first posts "studioClipSelectedNotification" (every lane then
// drops its selection) and then tells its lane to select it; a click on the clip already selected also asks
// the lane for the clip's menu 0.3 s later (a later click asks again in its place). Holding the pointer still
// on a clip for half a second selects it too. Only a selected clip is dragged (`handleDrag`); pressing it keeps
// the timeline from scrolling under the pointer, pressing an unselected one lets the timeline scroll. Main
// thread only.
class StudioClip : public juce::Component, public ProjectItemDelegate, public std::enable_shared_from_this<StudioClip>
{
public:
    static constexpr int menuDelayMs = 300;
    static constexpr int longPressMs = 500;

    StudioClip();
    ~StudioClip() override;

    // The wrapper of the clip item, made by the subclass.
    ItemWrapper& getItemWrapper() const { return *itemWrapper; }
    QN::DAW::ProjectItem& item() const { return *itemWrapper->getItem(); }
    bool isClipSelected() const;

    ClipActionDelegate* getDelegate() const { return delegate; }
    void setDelegate(ClipActionDelegate* lane) { delegate = lane; }
    float getStartSample() const { return startSample; }
    void setStartSample(float sample) { startSample = sample; }
    bool isPinching() const { return pinching; }
    virtual void pinchGestureStarted() { pinching = true; }
    virtual void pinchGestureFinished() { pinching = false; }

    // Binds the view to the item, the view as the item's delegate; the view must be held by a shared
    // pointer by then.
    void bind(const QN::DAW::ProjectItem& clip);

    // Drops a menu request still waiting for its 0.3 s.
    void cancelPendingMenu() { menuRequest.stop(); }

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

protected:
    // Every step of a drag that began on the selected clip.
    virtual void handleDrag(LaneDrag::Phase /*phase*/, const juce::MouseEvent& /*event*/) {}
    // A click at `point` (clip coordinates), also one that reached a part of the clip taking only drags.
    void tapped(juce::Point<float> point);

private:
    void select();
    void dragStep(LaneDrag::Phase phase, const juce::MouseEvent& event);
    void endLongPress();

    std::unique_ptr<ItemWrapper> itemWrapper;
    ClipActionDelegate* delegate = nullptr;
    float startSample = 0.0f;
    bool pinching = false;
    bool dragging = false; // a drag that began on the selected clip runs
    LaneDrag drag;
    OneShotTimer menuRequest;
    OneShotTimer longPress;
    bool longPressed = false; // the press held still selected the clip; its release is no click
};
