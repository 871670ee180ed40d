#include "ui/studio/items/VNStudioAudioClipActionManager.h"

#include "daw/DawIdentifiers.h"
#include "daw/actions/DeleteClipCommand.h"
#include "daw/actions/MoveClipCommand.h"
#include "daw/actions/PunchClipAction.h"

#include <algorithm>

namespace IDs = QN::DAW::IDs;
using Phase = ClipPanGesture::Phase;

namespace
{
bool isLastCallback(const ClipPanGesture& gesture)
{
    return gesture.phase == Phase::ended || gesture.phase == Phase::cancelled;
}

// Positions are written as whole samples, truncated toward zero.
void writeSample(QN::DAW::ProjectItem& item, const juce::Identifier& key, float sample)
{
    item.setProperty(key, juce::int64(sample), true);
}
} // namespace

void VNStudioAudioClipActionManager::handleAudioClipDrag(const ClipPanGesture& gesture, AudioClip& clip)
{
    if (arrangement.isPlaying() && !moving) return;
    if (arrangement.hasScrollView())
    {
        if (arrangement.isScrollTracking() && !moving) return;
        arrangement.disableAutoScroll(true);
    }
    if (gesture.phase == Phase::began)
    {
        moving = true;
        arrangement.hideEditMenu();
        panPoint = gesture.inClip;
        clip.bringToFront();
    }
    if (!moving) return;
    if (!isLastCallback(gesture))
    {
        followFinger(gesture, clip);
        return;
    }
    moving = false;
    dropClip(clip);
}

// The view follows the finger: `panPoint` is where the finger held the clip, so the finger's distance from
// it is the displacement since the last callback.
void VNStudioAudioClipActionManager::followFinger(const ClipPanGesture& gesture, AudioClip& clip)
{
    const float dx = float(gesture.inClip.x - panPoint.x);
    const float x = std::max(float(clip.getFrame().x) + dx, 0.0f);
    const float start = std::max(arrangement.getSnappedSampleByX(x), 0.0f);
    clip.setStartSample(start);
    const float snappedX = std::max(arrangement.getXBySample(start), 0.0f);
    const int lane = arrangement.getAudioTrackByY(gesture.inTracks.y);
    const int target = lane >= 0 && lane < arrangement.getNumLanes() ? lane : clip.getLane();
    if (target != clip.getLane()) clip.moveToLane(target);
    auto frame = clip.getFrame();
    frame.x = snappedX;
    frame.y = lane * arrangement.getTrackHeight() - arrangement.getLaneY(clip.getLane());
    clip.setFrame(frame);
}

void VNStudioAudioClipActionManager::dropClip(AudioClip& clip)
{
    clip.setBorderColour(0xff000000);
    const int lane = arrangement.getAudioTrackByY(clip.getFrame().y + arrangement.getLaneY(clip.getLane()));
    arrangement.beginUndoTransaction("Move Clip");
    QN::DAW::Actions::MoveClipCommand(arrangement.getLaneItem(lane), *clip.itemWrapper().getItem(), false,
                                      true, double(clip.getStartSample()))
        .perform();
}

void VNStudioAudioClipActionManager::handleAudioClipResizeLeft(const ClipPanGesture& gesture, AudioClip& clip)
{
    resize(gesture, clip, Edge::left);
}

void VNStudioAudioClipActionManager::handleAudioClipResizeRight(const ClipPanGesture& gesture,
                                                                AudioClip& clip)
{
    resize(gesture, clip, Edge::right);
}

void VNStudioAudioClipActionManager::resize(const ClipPanGesture& gesture, AudioClip& clip, Edge edge)
{
    if (arrangement.isPlaying() && !resizing) return;
    auto& item = *clip.itemWrapper().getItem();
    if (gesture.phase == Phase::began)
    {
        resizing = true;
        arrangement.hideEditMenu();
        arrangement.disableAutoScroll(true);
        arrangement.beginUndoTransaction("Resize Clip");
        clip.setPinching(true);
        panPoint = gesture.inTracks;
        memento.store(item);
    }
    if (!resizing) return;
    // Every callback redoes the whole edit from the clip as the gesture found it.
    const float distance = arrangement.getSampleByX(float(gesture.inTracks.x - panPoint.x));
    if (edge == Edge::left)
        moveLeftEdge(item, distance);
    else
        moveRightEdge(item, distance);
    if (!isLastCallback(gesture)) return;
    resizing = false;
    clip.setPinching(false);
    // Taken off and punched in again, the clip cuts away whatever its new range covers on the track.
    auto track = item.getParent();
    QN::DAW::Actions::DeleteClipCommand(item).perform();
    QN::DAW::Actions::PunchClipAction(item, track).perform();
}

// The start stays a shortest clip before the end, not before the file's first sample, not before the
// timeline's start; the fade-out stays where it was on the timeline.
void VNStudioAudioClipActionManager::moveLeftEdge(QN::DAW::ProjectItem& item, float distance) const
{
    const auto& m = memento;
    float start = arrangement.getSnappedSample(m.playStartSample + distance);
    if (!(start < m.playEndSample - shortestClip)) start = m.playEndSample - shortestClip;
    if (!(start > m.playEndSample - m.waveEndSample)) start = m.playEndSample - m.waveEndSample;
    start = std::max(start, 0.0f);
    writeSample(item, IDs::waveStartSample, start - m.playStartSample + m.waveStartSample);
    writeSample(item, IDs::playStartSample, start);
    writeSample(item, IDs::fadeOutSample, m.fadeOutSample + m.playStartSample - start);
}

// The end stays before the file's last sample and a shortest clip after the start; the fade-out keeps its
// length.
void VNStudioAudioClipActionManager::moveRightEdge(QN::DAW::ProjectItem& item, float distance) const
{
    const auto& m = memento;
    const float fileLength = float(double(item.getProperty(IDs::totalLength)));
    float end = arrangement.getSnappedSample(m.playEndSample + distance);
    if (!(end < fileLength + m.playStartSample - m.waveStartSample))
        end = fileLength + m.playStartSample - m.waveStartSample;
    if (!(end > m.playStartSample + shortestClip)) end = m.playStartSample + shortestClip;
    writeSample(item, IDs::waveEndSample, end - m.playEndSample + m.waveEndSample);
    writeSample(item, IDs::playEndSample, end);
    writeSample(item, IDs::fadeOutSample, end - m.playEndSample + m.fadeOutSample);
}
