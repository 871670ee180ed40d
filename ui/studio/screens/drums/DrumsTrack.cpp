/*
 * Lays the drum clips out by their start and end beats and turns a tap on a clip into a play
 * position or a loop. Clip events come in through overrides that mostly call the base lane first
 * and then post a notification, so a screen can follow the lane without being known to it. Loop
 * learning is a small state machine over two flags, learningLoopStart and then learningLoopEnd,
 * which taps, setLoopLearnMode and setLoopCompleteTrack move along.
 */
#include "ui/studio/screens/drums/DrumsTrack.h"

#include "daw/DawIdentifiers.h"
#include "platform/base/Notifications.h"
#include "ui/kit/QNUEAlertController.h"
#include "ui/studio/manager/StudioManager.h"
#include "ui/studio/screens/lanes/DrumClipBeats.h"

#include <cmath>

namespace IDs = QN::DAW::IDs;
namespace names = Platform::Notifications;
using namespace DrumClipBeats;

namespace
{
constexpr int moveMs = 200;

void post(Platform::NotificationName name)
{
    Platform::NotificationCenter::shared().post(name);
}

// Rounds to the nearest beat, halves away from zero: 3.4 gives 3 and 3.5 gives 4.
float wholeBeat(const QN::DAW::ProjectItem& clip, const juce::Identifier& property)
{
    return std::round(float(beatOf(clip, property)));
}
} // namespace

std::shared_ptr<DrumsTrack> DrumsTrack::make(StudioManager& manager, const QN::DAW::ProjectItem& track,
                                             juce::Viewport* scrollView)
{
    auto lane = std::make_shared<DrumsTrack>(manager);
    // The scroll view comes before the clips because it gives the lane its height, which
    // updateClipsPositions hands on to each clip.
    lane->setParentScrollView(scrollView);
    lane->bind(track);
    lane->createClips();
    return lane;
}

DrumsTrack::DrumsTrack(StudioManager& studio) : StudioDrumsTrack(studio)
{
    setComponentID("DrumsTrack");
    getLineView().setAlpha(0.0f);
    clipLayerView.setInterceptsMouseClicks(false, false);
}

void DrumsTrack::LongPressFrame::paint(juce::Graphics& g)
{
    g.setColour(juce::Colours::red.withAlpha(0.3f));
    g.drawRect(getLocalBounds(), 2);
}

void DrumsTrack::clipLongPressChanged(StudioClip& clip, bool began)
{
    if (!began)
    {
        // One frame component serves every clip, so it is only detached here; the lane owns it and
        // the clip is just its parent for a while.
        if (auto* parent = clipLayerView.getParentComponent()) parent->removeChildComponent(&clipLayerView);
        return;
    }
    clipLayerView.setBounds(clip.getLocalBounds().reduced(2));
    clip.addAndMakeVisible(clipLayerView);
    post(names::DrumLane::clipDragStarted);
}

void DrumsTrack::menuDeleteTrack()
{
    juce::Component::SafePointer<DrumsTrack> self(this);
    QNUEAlertController::presentAlertControllerWithTitle(
        "Delete sequence?", "This action will delete all patterns",
        {QNUEAlertAction::actionWithTitle("Cancel", 1), QNUEAlertAction::actionWithTitle("Delete", 0, [self] {
             // The answer comes after this method has returned, so the lane may be gone or already
             // empty by then.
             if (self == nullptr || self->trackItem().getNumChildren() == 0) return;
             self->StudioDrumsTrack::menuDeleteTrack();
             post(names::DrumLane::clipDragEnded);
         })});
}

void DrumsTrack::setParentScrollView(juce::Viewport* view)
{
    parentScrollView = view;
    if (view != nullptr) setBounds(0, 0, getWidth(), view->getHeight());
}

void DrumsTrack::updateClipsPositions(bool animated)
{
    float width = 0.0f;
    for (const auto& view : clips())
    {
        const float x0 = getXByBeat(float(beatOf(view->item(), IDs::playStartBeat)));
        const float x1 = getXByBeat(float(beatOf(view->item(), IDs::playEndBeat)));
        const auto frame = juce::Rectangle<float>(x0, 0.0f, x1 - x0, float(getHeight())).toNearestInt();
        if (animated)
            juce::Desktop::getInstance().getAnimator().animateComponent(view.get(), frame, view->getAlpha(),
                                                                        moveMs, false, 1.0, 1.0);
        else
            view->setBounds(frame);
        // The width is the sum of the clip lengths, not the last clip's end. Clips at beats 0 to 4
        // and 4 to 8 give 80, the free beats add 40, and a 300-point scroll view then raises 120
        // to 300.
        width += x1 - x0;
    }
    width += getXByBeat(freeBeatsAtEnd);
    if (parentScrollView != nullptr) width = std::max(width, float(parentScrollView->getWidth()));
    setSize(juce::roundToInt(width), getHeight());
}

void DrumsTrack::clipSelectionChanged(bool selected, StudioClip& clip)
{
    if (getParentComponent() == nullptr) return;
    if (selected) deselectAllClips();
    StudioDrumsTrack::clipSelectionChanged(selected, clip);
    if (!selected) return;
    // Read before learnLoop, which clears the flags: the tap that ends the learning must not be
    // announced as a plain selection below. While recording, a tap moves neither the position nor
    // the learning.
    const bool learning = learningLoopStart || learningLoopEnd;
    if (!manager.isRecording())
    {
        const float start = wholeBeat(clip.item(), IDs::playStartBeat);
        manager.setPositionInBeats(start);
        if (learning) learnLoop(clip, start, wholeBeat(clip.item(), IDs::playEndBeat));
    }
    if (!learning) post(names::DrumLane::clipSelected);
}

void DrumsTrack::beginMoveTransaction(const QN::DAW::ProjectItem& clip)
{
    StudioDrumsTrack::beginMoveTransaction(clip);
    post(names::DrumLane::clipDragStarted);
}

void DrumsTrack::endMoveTransaction(const QN::DAW::ProjectItem& clip)
{
    StudioDrumsTrack::endMoveTransaction(clip);
    post(names::DrumLane::clipDragEnded);
}

// Called only while learning. If the first tap took a clip at 4 to 8, a second tap on 12 to 16
// gives a loop of 4 to 16, and one on 0 to 4 gives 0 to 8.
void DrumsTrack::learnLoop(StudioClip& clip, float start, float end)
{
    if (learningLoopStart)
    {
        manager.setLoopStart(start);
        manager.setLoopEnd(end);
        manager.setLoopEnabled(true);
        learningLoopStart = false;
        learningLoopEnd = true;
        return;
    }
    const float loopStart = manager.getLoopStart();
    if (start >= loopStart)
        manager.setLoopEnd(end);
    else
    {
        // The second clip lies before the first, so the loop ends where the clip holding the old
        // loop start ends. That start has to be read before setLoopStart replaces it.
        for (const auto& view : clips())
            if (view->startBeat <= loopStart && view->endBeat > loopStart)
            {
                manager.setLoopEnd(view->endBeat);
                break;
            }
        manager.setLoopStart(start);
    }
    learningLoopEnd = false;
    // The tap that ends the learning opens no menu.
    clip.cancelPendingMenu();
    menu.hide();
    post(names::DrumLane::loopSelectionEnded);
}

// Switching off clears both flags but leaves the loop and the selection as they are.
void DrumsTrack::setLoopLearnMode(bool on)
{
    if (on) deselectAllClips();
    learningLoopStart = on;
    learningLoopEnd = false;
}

bool DrumsTrack::setLoopCompleteTrack()
{
    if (clips().empty()) return false;
    // Only the end is set; the loop start stays where the caller or a first tap put it.
    manager.setLoopEnd(float(beatOf(clips().back()->item(), IDs::playEndBeat)));
    learningLoopStart = learningLoopEnd = false;
    post(names::DrumLane::loopSelectionEnded);
    return true;
}
