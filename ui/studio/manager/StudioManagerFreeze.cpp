/*
 * Freezes tracks through the export layer, and replaces, resets or erases their clips. Starting a
 * freeze saves a rig preset first and announces the start only if the export layer reports one;
 * when the end is notified, the record and effects states are refreshed and the real-time track's
 * preset is loaded one main-queue step later. Replacing a track brings the file into the project's
 * audio folder before the project is touched, then swaps the clips in an undo transaction. Pasted
 * audio and songs from the player both take that path.
 */
#include "ui/studio/manager/StudioManager.h"

#include "daw/DawIdentifiers.h"
#include "daw/Engine.h"
#include "daw/Project.h"
#include "daw/ProjectPaths.h"
#include "daw/actions/PunchClipActionFromFile.h"
#include "daw/export/StudioExportManager.h"
#include "platform/base/FileUtilities.h"
#include "platform/base/MainQueue.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "ui/studio/manager/StudioTrackNodes.h"
#include "ui/studio/views/StudioViewsFactory.h"

#include <algorithm>

namespace IDs = QN::DAW::IDs;
namespace names = Platform::Notifications;
using QN::DAW::ProjectItem;

namespace
{
// A track's mixer settings as a reset track has them; a replaced track takes all but mute and solo.
struct TrackDefault
{
    // A reference, bound to the identifier without reading it, so the identifier must outlive the
    // table.
    const juce::Identifier& key;
    juce::var value;
    bool resetOnly = false;
};

// The faders' and knobs' values are doubles; the volume is the single-precision 0.7273 widened.
const TrackDefault trackDefaults[] = {{IDs::volumeFader, double(0.7273f)},
                                      {IDs::auxFader1, 0.0},
                                      {IDs::auxFader2, 0.0},
                                      {IDs::panSlider, 0.5},
                                      {IDs::eqLowKnob, 0.5},
                                      {IDs::eqMidKnob, 0.5},
                                      {IDs::eqHiKnob, 0.5},
                                      {IDs::fxButton, false},
                                      {IDs::muteButton, false, true},
                                      {IDs::soloButton, false, true},
                                      {IDs::mutedBySolo, false, true}};

// A reset is recorded for undo; a replacement's defaults are not.
void writeDefaults(ProjectItem track, bool reset)
{
    // The flag both picks the rows and switches undo recording: a reset writes all eleven, a
    // replacement the first eight, leaving mute, solo and muted-by-solo as they were.
    for (const auto& entry : trackDefaults)
        if (reset || !entry.resetOnly) track.setProperty(entry.key, entry.value, reset);
}

void post(Platform::NotificationName name)
{
    Platform::NotificationCenter::shared().post(name);
}

// The file the replacing audio goes to: the track's name as a legal file name (so that no name leads out of
// the folder), else "Audio", numbered in brackets while taken. Created empty, so that it stays taken.
juce::File reserveClipFile(const juce::File& folder, const ProjectItem& track)
{
    const auto legal = juce::File::createLegalFileName(track.getProperty(IDs::trackChannelName).toString());
    auto file = QN::DAW::freeChildFile(folder, legal.isEmpty() ? juce::String("Audio") : legal, ".wav");
    // An empty File means no free name was found under the track's own; "Audio" is the second try.
    if (file == juce::File()) file = QN::DAW::freeChildFile(folder, "Audio", ".wav");
    // Failure of either step gives an empty File, which replaceTrack takes as its signal to stop.
    return folder.createDirectory() && file.create() ? file : juce::File();
}

// Moves, or copies, the source over the reserved file; a copy is written beside it first, flushed and synced,
// and renamed over it.
bool bringInto(const juce::File& source, const juce::File& destination, bool move)
{
    // JUCE's move replaces a file already at the destination, so the empty reserved file is no
    // obstacle.
    if (move) return source.moveFileTo(destination);
    return copyFileReplacing(source.getFullPathName().toStdString(), destination.getFullPathName().toStdString());
}
} // namespace

bool StudioManager::freezeTrack(int index)
{
    // Cleared even if the render then fails to start. A notification meant to follow this freeze
    // must therefore be set after this call, not before it.
    afterFreezeNotification.reset();
    shared()->savePresetForTrack(index);
    const bool started = links.exportManager->startSingleTrackFreeze(index);
    if (started) post(names::Studio::freezeStart);
    return started;
}

bool StudioManager::isFreeezing() const
{
    return QN::DAW::Engine::getInstance()->getTransport()->isFreezing();
}

bool StudioManager::anyTracksNeedFreeze() const
{
    const auto tracks = StudioTrackNodes::audioTrackItems();
    return std::any_of(tracks.begin(), tracks.end(),
                       [](const ProjectItem& track)
                       {
                           // The property holds a state number, though the defaults write a bool;
                           // the conversion to int reads false as 0. An edited track whose effects
                           // are not frozen does not count.
                           return int(track.getProperty(IDs::fxButton)) == StudioTrackNodes::fxFrozen &&
                                  bool(track.getProperty(IDs::edited));
                       });
}

void StudioManager::freezeEditedTracks()
{
    // Unlike freezeTrack, this keeps the notification asked for earlier, so it can follow this
    // freeze.
    savePresetForRealTimeTrack();
    if (links.exportManager->startMultiTrackFreeze()) post(names::Studio::freezeStart);
}

void StudioManager::freezeDidEndNotification(const Platform::Notification&)
{
    if (isMultiInputMode())
        updateRecAndFxStateForMultiChannelMode();
    else
        updateRecAndFxStateForSingleChannelMode();
    // After the notification's other observers have run.
    Platform::MainQueue::main().post(
        []
        {
            // The manager is looked up when the step runs, since it may have been deleted or
            // replaced by then. The real-time track is read then too, so a change made by another
            // observer counts.
            if (auto* manager = shared()) manager->loadPresetForTrack(manager->realTimeAudioTrack());
        });
}

void StudioManager::sendPostFreezeNotifications()
{
    // Posting does not clear the name; freezeTrack does.
    if (afterFreezeNotification) post(*afterFreezeNotification);
}

bool StudioManager::replaceTrack(int index, int nodeType, const std::string& path, bool deleteSourceFile)
{
    auto* engine = QN::DAW::Engine::getInstance();
    auto* project = engine->getProject();
    auto track = StudioTrackNodes::item(index, nodeType);
    const juce::File source(path);
    if (project == nullptr || !track.isValid() || !source.existsAsFile()) return false;
    const auto destination = reserveClipFile(project->getAudioFolder(), track);
    // The file is in place before the transaction begins, so a failed move or copy leaves the
    // track's clips and the undo history as they were.
    if (destination == juce::File() || !bringInto(source, destination, deleteSourceFile)) return false;

    project->beginTransaction("Paste Audio");
    track.removeAllChildren(true);
    QN::DAW::Actions::PunchClipActionFromFile(destination, track, 0, 120.0).perform();
    // The removal of the old clips and this mark are recorded for undo, while the mixer defaults
    // written next are not.
    track.setProperty(IDs::edited, true, true);
    writeDefaults(track, false);
    engine->getGraph()->setNonRealtime(false);
    // Must follow the punch, because the project's length is measured from its last clip.
    updateProjectDuration();
    post(names::Studio::pasteOperationComplete);
    return true;
}

bool StudioManager::replaceTrack(int index, const std::string& path)
{
    const int type = links.viewsFactory->nodeTypeForTrack(index);
    // Audio track 2 stays node 2 of its type; any other type, such as the drum track numbered -1,
    // becomes node 0 of that type.
    return replaceTrack(type == QN::DAW::NodeKind::audioTrack ? index : 0, type, path, true);
}

void StudioManager::resetTrack(int index, bool removeClips)
{
    auto track = StudioTrackNodes::item(index);
    if (!track.isValid()) return;
    // No transaction is begun here, unlike in eraseAudioOnTrack, so these changes join whichever
    // one is current.
    writeDefaults(track, true);
    if (removeClips) track.removeAllChildren(true);
}

void StudioManager::eraseAudioOnTrack(int index)
{
    auto track = StudioTrackNodes::item(index);
    if (!track.isValid()) return;
    track.getProject()->beginTransaction("Erase clips");
    track.removeAllChildren(true);
}

void StudioManager::copySongFromPlayerNotificationObserver(const Platform::Notification& notification)
{
    const auto& info = notification.userInfo;
    const auto index = info.get(names::SongPlayer::trackIndex);
    const auto song = info.get(names::Converter::songPath);
    // Both values must be present, else nothing happens. This overload moves the song's file into
    // the project rather than copying it.
    if (index && song) replaceTrack(int(*index), *song);
}
