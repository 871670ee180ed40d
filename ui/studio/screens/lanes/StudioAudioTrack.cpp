/*
 * Shows an audio track's clips as views and carries out the edit menu's actions on them. The
 * project tree leads: actions change it through commands, and itemChildAdded and itemChildRemoved
 * then create or drop the matching views, so an action need not touch the views itself. Cut, copy
 * and paste go through a ClipCopyBuffer passed in by reference, which must outlive the lane. Most
 * actions work on exactly one selected clip and open an undo transaction before their first change
 * to the project.
 */
#include "ui/studio/screens/lanes/StudioAudioTrack.h"

#include "daw/DawIdentifiers.h"
#include "daw/Project.h"
#include "daw/actions/DeleteClipCommand.h"
#include "daw/actions/MoveClipCommand.h"
#include "daw/actions/PunchClipAction.h"
#include "daw/actions/SplitClipCommand.h"
#include "daw/audio/ClipNormalizer.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "platform/services/Pasteboard.h"
#include "ui/studio/manager/StudioManager.h"
#include "ui/studio/screens/lanes/ClipCopyBuffer.h"

namespace IDs = QN::DAW::IDs;
namespace names = Platform::Notifications;
using QN::DAW::ProjectItem;

namespace
{
// The red overlay over the stretch being recorded, outlined in light grey.
struct RecordingOverlay final : juce::Component
{
    RecordingOverlay() { setInterceptsMouseClicks(false, false); }
    void paint(juce::Graphics& g) override
    {
        g.fillAll(juce::Colours::red);
        g.setColour(juce::Colours::lightgrey);
        g.drawRect(getLocalBounds(), 1);
    }
};

// A later paste takes the copy buffer rather than audio on the pasteboard.
void emptyPasteboard()
{
    Platform::Pasteboard::general().setItems({{{Platform::Pasteboard::textType, {}}}});
}

float sampleOf(const ProjectItem& item, const juce::Identifier& key) { return float(item.getProperty(key)); }
} // namespace

// Use this rather than the constructor alone, which leaves the lane without a track: binding waits
// until the lane is complete and held by a shared_ptr.
std::shared_ptr<StudioAudioTrack> StudioAudioTrack::make(StudioManager& manager, const ProjectItem& track,
                                                         ClipCopyBuffer& copyBuffer)
{
    auto lane = std::make_shared<StudioAudioTrack>(manager, copyBuffer);
    lane->bind(track);
    return lane;
}

StudioAudioTrack::StudioAudioTrack(StudioManager& studio, ClipCopyBuffer& buffer)
    : ClipsLane(studio), copyBuffer(buffer), recordingClip(std::make_unique<RecordingOverlay>())
{
    // Added without being made visible; updateRecordingClip shows it when there is something to
    // show.
    addChildComponent(*recordingClip);
}

StudioAudioTrack::~StudioAudioTrack() = default;

void StudioAudioTrack::createClips()
{
    for (int i = 0; i < trackItem().getNumChildren(); ++i)
        if (const auto child = trackItem().getChild(i); child.hasType(IDs::AUDIOCLIP)) createClipForItem(child);
}

void StudioAudioTrack::createClipForItem(const ProjectItem& clip)
{
    auto view = AudioClipView::make(manager, clip);
    view->setStartSample(sampleOf(clip, IDs::playStartSample));
    view->setDelegate(this);
    view->setAudioClipDelegate(audioClipsActionDelegate);
    addAndMakeVisible(*view);
    clipViews.push_back(view);
    // A clip that comes back selected (undo, redo, paste) is selected again.
    if (view->isClipSelected()) clipSelectionChanged(true, *view);
    // The new view has no frame until this runs, and it must already be in clipViews to get one.
    updateClipsPositions(false);
}

void StudioAudioTrack::destroyClipForItem(const juce::ValueTree& clip)
{
    // Walks a copy because the body erases from clipViews; the copy also keeps the view alive
    // while it is being detached.
    for (const auto& view : std::vector(clipViews))
        if (view->item().getValueTree() == clip)
        {
            // Cut off first, so that the item's wrapper no longer reports to a view on its way
            // out.
            view->getItemWrapper().setDelegate({});
            if (auto* parent = view->getParentComponent()) parent->removeChildComponent(view.get());
            std::erase(clipViews, view);
        }
}

void StudioAudioTrack::itemChildAdded(const juce::ValueTree& child)
{
    if (child.hasType(IDs::AUDIOCLIP)) createClipForItem(ProjectItem(trackItem().getProject(), child));
}

void StudioAudioTrack::itemChildRemoved(const juce::ValueTree& child)
{
    if (child.hasType(IDs::AUDIOCLIP)) destroyClipForItem(child);
}

// Places each view from its clip's start and end samples, converting both to x and taking the
// difference as width: ends at x 100 and 260 give a frame at 100, 160 wide. The flag passed in has
// no effect here.
void StudioAudioTrack::updateClipsPositions(bool)
{
    const auto x = [&](const ProjectItem& clip, const juce::Identifier& key)
    { return manager.getXBySample(float(juce::int64(sampleOf(clip, key)))); };
    for (const auto& view : clipViews)
    {
        const float start = x(view->item(), IDs::playStartSample);
        view->setFrame({start, 0.0, x(view->item(), IDs::playEndSample) - start, double(getHeight() - 1)});
    }
}

void StudioAudioTrack::updateRecordingClip()
{
    const bool recording = manager.isRecording() && bool(trackItem().getProperty(IDs::recButton));
    const float start = manager.getRecordStartSample();
    const float position = float(manager.getPosition());
    // With punch on, loop start is the later end of the punch region, so past it the stretch being
    // recorded is complete and the overlay goes.
    const bool punchedOut = manager.isPunchEnabled() && manager.getPositionInBeats() > manager.getLoopStart();
    if (!recording || start > position || punchedOut)
    {
        recordingClip->setVisible(false);
        return;
    }
    const int x = int(manager.getXBySample(start));
    recordingClip->setBounds(x, 0, int(manager.getXBySample(position)) - x, getHeight() - 1);
    recordingClip->setVisible(true);
    // Clip views added since would otherwise cover the overlay; false keeps it from taking
    // keyboard focus.
    recordingClip->toFront(false);
}

void StudioAudioTrack::displayActionsPopover(juce::Point<float> point)
{
    if (manager.isPlaying()) return;
    menu.show(*this, point, offeredActions());
}

std::vector<LaneEditMenu::Item> StudioAudioTrack::offeredActions() const
{
    // The query is const, but the actions it hands out change the lane when they run later. They
    // hold a plain pointer, so they must not outlive it.
    auto* self = const_cast<StudioAudioTrack*>(this);
    const bool selection = !selectedClips.empty();
    const bool playing = manager.isPlaying();
    // Paste is offered only with nothing selected, and needs either audio on the pasteboard or
    // clips in the buffer.
    const bool pasteable = !playing && !selection && (manager.pasteBoardHasAudioItems() || !copyBuffer.clips.empty());
    const std::pair<bool, LaneEditMenu::Item> all[] = {
        {selection, {"Cut", [self] { self->menuCut(); }}},
        {selection, {"Copy", [self] { self->menuCopy(); }}},
        {selection, {"Copy Track", [self] { self->menuCopyTrack(); }}},
        {pasteable, {"Paste", [self] { self->menuPaste(); }}},
        {selection, {"Delete", [self] { self->menuDelete(); }}},
        {trackItem().getNumChildren() > 0, {"Delete Track", [self] { self->menuDeleteTrack(); }}},
        {selection, {"Norm.", [self] { self->menuNorm(); }}},
        {!playing && selection, {"Split", [self] { self->menuSplit(); }}},
    };
    std::vector<LaneEditMenu::Item> offered;
    for (const auto& [shown, item] : all)
        if (shown) offered.push_back(item);
    return offered;
}

// Gives null for no selection and for several clips, and the actions then do nothing. The pointer
// refers into the selected view, so it must not be used once an edit may have removed that view.
const ProjectItem* StudioAudioTrack::singleSelection() const
{
    return selectedClips.size() == 1 ? &(*selectedClips.begin())->item() : nullptr;
}

// Every copy also clears the pasteboard, because menuPaste looks there first and would otherwise
// prefer older audio to these clips.
void StudioAudioTrack::copyClips(std::vector<ProjectItem> clips)
{
    copyBuffer.clips = std::move(clips);
    emptyPasteboard();
}

void StudioAudioTrack::menuCut()
{
    const auto* clip = singleSelection();
    if (clip == nullptr) return;
    // Held by value, since deleting the clip also drops the view that the pointer refers into.
    const ProjectItem cut = *clip;
    copyClips({cut});
    manager.beginUndoTransaction("Cut Clip");
    QN::DAW::Actions::DeleteClipCommand(cut).perform();
}

void StudioAudioTrack::menuCopy()
{
    const auto* clip = singleSelection();
    if (clip == nullptr) return;
    // The buffer takes the item itself; the duplicate is made by copyProjectItem at each paste, so
    // one copy can be pasted repeatedly.
    copyClips({*clip});
    copyBuffer.didCopyTrack = false;
}

void StudioAudioTrack::menuCopyTrack()
{
    const auto* clip = singleSelection();
    if (clip == nullptr) return;
    // The track is found through the selected clip, and only its audio clips are taken, not its
    // other children.
    const ProjectItem track = clip->getParent();
    std::vector<ProjectItem> clips;
    for (int i = 0; i < track.getNumChildren(); ++i)
        if (const auto child = track.getChild(i); child.hasType(IDs::AUDIOCLIP)) clips.push_back(child);
    copyClips(std::move(clips));
    copyBuffer.didCopyTrack = true;
}

void StudioAudioTrack::menuPaste()
{
    if (manager.pasteBoardHasAudioItems())
    {
        manager.pasteAudioOnTrack(getTrackIndex() - 1);
        return;
    }
    if (copyBuffer.clips.empty()) return;
    manager.beginUndoTransaction("Paste Clip");
    if (copyBuffer.didCopyTrack)
    {
        // Clips of a copied track keep their original times, unlike a single clip, which moves to
        // the play position. All of them share the one transaction opened above.
        for (const auto& clip : copyBuffer.clips)
            QN::DAW::Actions::PunchClipAction(QN::DAW::copyProjectItem(clip), trackItem()).perform();
        return;
    }
    if (copyBuffer.clips.size() != 1) return;
    auto copy = QN::DAW::copyProjectItem(copyBuffer.clips.front());
    const auto position = float(manager.getPosition());
    // The length is kept while the start moves to the play position: a clip from 1000 to 5000
    // pasted at 20000 runs to 24000.
    const float length = sampleOf(copy, IDs::playEndSample) - sampleOf(copy, IDs::playStartSample);
    copy.setProperty(IDs::playStartSample, juce::int64(position), false);
    copy.setProperty(IDs::playEndSample, juce::int64(length + position), false);
    QN::DAW::Actions::PunchClipAction(copy, trackItem()).perform();
    manager.updateProjectDuration();
    Platform::NotificationCenter::shared().post(names::Studio::pasteOperationComplete);
}

void StudioAudioTrack::menuDelete()
{
    const auto* clip = singleSelection();
    if (clip == nullptr) return;
    const ProjectItem deleted = *clip;
    deleted.getProject()->beginTransaction("Delete Clip");
    QN::DAW::Actions::DeleteClipCommand(deleted).perform();
}

void StudioAudioTrack::menuDeleteTrack()
{
    auto& track = trackItem();
    if (track.getNumChildren() == 0) return;
    track.getProject()->beginTransaction("Delete All Clips");
    // Goes from the last child to the first, because each removal shifts the indexes of those
    // after it. All children go, not only audio clips.
    for (int i = track.getNumChildren() - 1; i >= 0; --i)
        track.getChild(i).removeFromParent(true);
    track.setProperty(IDs::edited, true, true);
}

void StudioAudioTrack::menuNorm()
{
    const auto* selected = singleSelection();
    if (selected == nullptr) return;
    ProjectItem clip = *selected;
    copyBuffer.clips = {clip};
    const juce::File folder = clip.getProject()->getAudioFolder();
    const juce::File source = folder.getChildFile(clip.getProperty(IDs::audioFile).toString());
    // The result goes to a new file beside the source, Take.wav giving Take_Norm.wav, and the clip
    // is pointed at it only after normalizing succeeds. The transaction is opened after that too,
    // so a failure leaves no empty undo step.
    const juce::File target = folder.getChildFile(source.getFileNameWithoutExtension() + "_Norm.wav");
    // An unreadable source leaves the clip as it is.
    if (!QN::DAW::Audio::ClipNormalizer(source, target).normalize(true)) return;
    manager.beginUndoTransaction("Normalize Clip");
    clip.setProperty(IDs::fullAudioFile, target.getFullPathName(), true);
    clip.setProperty(IDs::audioFile, target.getFileName(), true);
    QN::DAW::Actions::MoveClipCommand(clip.getParent(), clip, false, true, double(clip.getProperty(IDs::playStartSample))).perform();
}

void StudioAudioTrack::menuSplit()
{
    const auto* selected = singleSelection();
    if (selected == nullptr) return;
    const ProjectItem clip = *selected;
    const auto position = float(manager.getPosition());
    // Both comparisons are strict, so neither piece can be empty: a clip from 1000 to 5000 splits
    // at 3000, but not at 1000 or 5000.
    if (!(sampleOf(clip, IDs::playStartSample) < position && position < sampleOf(clip, IDs::playEndSample))) return;
    manager.beginUndoTransaction("Split Clip");
    QN::DAW::Actions::SplitClipCommand(clip, double(position)).perform();
}
