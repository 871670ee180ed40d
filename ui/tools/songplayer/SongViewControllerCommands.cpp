// The song screen's commands: adding songs, copying one to a recorder track, deleting one, and the
// progress panel of the transfers.
#include "ui/tools/songplayer/SongViewController.h"

#include "app/core/ProductInformation.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "platform/services/AppFolders.h"
#include "tools/songplayer/SongPlayerManager.h"
#include "tools/songplayer/ToRecExportTask.h"
#include "ui/kit/QNUEAlertController.h"
#include "ui/tools/songplayer/SongPlayerTexts.h"

#include <filesystem>

namespace names = Platform::Notifications;
namespace fs = std::filesystem;

namespace
{
const juce::Colour barTrack = juce::Colour::greyLevel(0.4f);

std::string applicationName()
{
    return ProductInformation::appName().value_or("Vantor");
}

juce::String fileSharingText()
{
    const juce::String name(applicationName());
    return "To add songs in " + name +
           " using the File Sharing option you have just to connect your mobile device to your computer with the "
           "USB cable and add the audio files in the File Sharing window. To reach the File Sharing window open "
           "iTunes, choose your device in the column on the left, then select the Apps tab on the top of the main "
           "window; the File Sharing option is under the Sync Apps table. Now you have just to select " +
           name + " in the Apps menu and add the audio file in the Documents folder.";
}
} // namespace

// First step of the Add, Copy and Delete commands, so their dialogs open with playback stopped.
// The position and loop markers are not touched here.
void SongViewController::stopPlayback()
{
    songPlayerManager.play(false);
    play.setToggleState(false, juce::dontSendNotification);
}

void SongViewController::addSongPressed()
{
    stopPlayback();
    Platform::NotificationCenter::shared().post(names::Screens::tooltipsButtonPressed,
                                                Platform::NotificationInfo().set(names::Screens::state, false));
    std::vector<QNUEAlertAction> actions{
        QNUEAlertAction::actionWithTitle("Wi-Fi", 0, [this] { onWiFiImport(); }),
        QNUEAlertAction::actionWithTitle("File Sharing", 0, [this] { onFileSharingImport(); })};
    // The names are matched anywhere in the identifier. If both occur, the second one decides the
    // button's title.
    if (editionIdentifier.find("varro") != std::string::npos || editionIdentifier.find("quillom") != std::string::npos)
    {
        const bool quillom = editionIdentifier.find("quillom") != std::string::npos;
        actions.push_back(QNUEAlertAction::actionWithTitle(quillom ? "Buy Oskel Quillom Songs" : "Buy Varro Songs", 0,
                                                           [this] { onArtistSongsPressed(); }));
    }
    actions.push_back(QNUEAlertAction::actionWithTitle("Cancel", 1));
    QNUEAlertController::presentAlertControllerWithTitle("Import", std::nullopt, actions);
}

void SongViewController::onArtistSongsPressed()
{
    if (onArtistSongs) onArtistSongs();
}

void SongViewController::onWiFiImport()
{
    if (!ReachabilityAlerts::isConnetedToWiFiNetworkAlertIfNot(networkStatus) || !startWebImport) return;
    ProgressSource source = startWebImport();
    // onProgressPanelTick calls progress untested, so a source without it must be turned away
    // before it is stored.
    if (!source.progress) return;
    webImportTask = std::move(source);
    showPanel("Importing audio",
              "To get audio files you need to use a computer connected to the same Wi-Fi network as this device. On "
              "the computer, launch a web browser and connect to this address:",
              "Tap DONE only once the transfer is completed.", "Done");
}

// Files are added from the computer while the text is up, so Done reads the folder again.
void SongViewController::onFileSharingImport()
{
    QNUEAlertController::presentAlertControllerWithTitle(
        "File Sharing", fileSharingText().toStdString(),
        {QNUEAlertAction::actionWithTitle("Done", 0, [this] { refreshSongsList(); })});
}

void SongViewController::exportSongPressed()
{
    stopPlayback();
    if (list.getSelectedRow() < 0) return;
    // With no delegate one track is offered; a delegate answering 0 leaves just Cancel. Titles
    // count from 1 and indices from 0, so Track 3 calls onSongExport(2).
    const int tracks = exportDelegate ? exportDelegate->numTracks() : 1;
    std::vector<QNUEAlertAction> actions;
    for (int i = 1; i <= tracks; ++i)
        actions.push_back(QNUEAlertAction::actionWithTitle("Track " + std::to_string(i), 0,
                                                           [this, i] { onSongExport(i - 1); }));
    actions.push_back(QNUEAlertAction::actionWithTitle("Cancel", 1));
    QNUEAlertController::presentAlertControllerWithTitle("Copy Song to Recorder", std::nullopt, actions);
}

// Copies the selected song, looked up again now that a track is chosen, to one fixed file name in
// the application support folder. The voice switch and the device's rate go with it, or 44100 when
// no rate function was given.
void SongViewController::onSongExport(int trackIndex)
{
    const std::string source = songPath(list.getSelectedRow());
    if (source.empty()) return;
    const fs::path support(Platform::currentAppFolders().applicationSupport);
    std::error_code error;
    // A folder that exists already is no error, and the error code keeps other failures from
    // throwing.
    fs::create_directories(support, error);
    showPanel("Copying song to the recorder", "", "", "Cancel");
    toRecExportTask = std::make_shared<QN::ZRB::TK::ToRecExportTask>();
    toRecExportTask->run(source, (support / recorderCopyName).string(), trackIndex, noVoice.getToggleState(),
                         audioRate ? audioRate() : 44100);
    // Each function holds its own reference to the task, so the task lives at least as long as
    // copyTask does, even once toRecExportTask is moved away.
    copyTask = ProgressSource{.progress = [task = toRecExportTask] { return task->progress(); },
                              .operation = {},
                              .abort = [task = toRecExportTask] { task->abort(); }};
}

void SongViewController::deleteSongPressed()
{
    stopPlayback();
    const int row = list.getSelectedRow();
    if (row < 0) return;
    QNUEAlertController::presentAlertControllerWithTitle(
        "Delete song", "Would you like to delete this song?",
        {QNUEAlertAction::actionWithTitle("Cancel", 1),
         QNUEAlertAction::actionWithTitle("Delete", 0, [this, row] { deleteSong(row); })});
}

// The path is looked up before updateUI rebuilds songs, since the row counts in the present list.
// A failed removal is ignored: the file is still in the folder, so the refresh keeps it listed.
// The player is emptied before updateUI, which selects the row of the manager's file.
void SongViewController::deleteSong(int row)
{
    deselectTransport();
    std::error_code ignored;
    if (const std::string path = songPath(row); !path.empty()) fs::remove(path, ignored);
    clearPlayer({});
    durationLabel.setText(SongPlayerTexts::formatTimeText(0), juce::dontSendNotification);
    updateUI();
}

// Puts the manager at position 0 with no markers and no loop. The loop buttons do not follow by
// themselves, so deselectTransport has to go with it.
void SongViewController::clearPlayer(const std::string& path)
{
    songPlayerManager.setFile(path);
    songPlayerManager.setPosition(0.0f);
    songPlayerManager.setLoopStart(-1.0f);
    songPlayerManager.setLoopEnd(-1.0f);
    songPlayerManager.setLoopOn(false);
}

// A cancelled copy no longer counts, although it may still run, because it has left copyTask.
bool SongViewController::importExportOperationInProgress() const
{
    return webImportTask.has_value() || copyTask.has_value();
}

// The progress panel ----------------------------------------------------------------------------------------

void SongViewController::showPanel(const std::string& title, const std::string& description,
                                   const std::string& cancelInfo, const std::string& cancelText)
{
    // The panel is shared, so each text is written anew, even an empty one, and the operation is
    // cleared. runInView comes last and takes this screen as both parent and delegate; the
    // destructor recognises its panel by that parent.
    auto& panel = ModalProgressPanel::shared();
    panel.setTitle(title);
    panel.setDescription(description);
    panel.setCancelInfo(cancelInfo);
    panel.setCancelButton(cancelText);
    panel.setOperation({});
    panel.setProgressBarBackgroundColor(barTrack);
    panel.runInView(*this, this);
}

void SongViewController::onProgressPanelTick()
{
    auto& panel = ModalProgressPanel::shared();
    // An import goes before a copy, the same order as in onProgressPanelCancelled. With neither
    // set, as before onSongExport has filled copyTask, a tick does nothing.
    if (webImportTask)
    {
        panel.setProgress(webImportTask->progress());
        if (webImportTask->operation) panel.setOperation(webImportTask->operation());
    }
    else if (copyTask)
        panel.setProgress(copyTask->progress());
}

bool SongViewController::onProgressPanelCanCancel()
{
    ModalProgressPanel::shared().setDescription("Canceling operation,\nplease wait.");
    return true;
}

void SongViewController::onProgressPanelCancelled()
{
    ModalProgressPanel::shared().close();
    // A reference, not a copy: reset must empty the member itself, and the address tells further
    // down which of the two it was.
    std::optional<ProgressSource>& task = webImportTask ? webImportTask : copyTask;
    // The notification observer can lead here with no transfer under way; the panel is closed all
    // the same.
    if (!task) return;
    if (task->abort) task->abort();
    // Songs that arrived before the import was stopped show up in the list.
    refreshSongsList();
    // Parks a task that may still be running. Left in toRecExportTask, it would be let go by the
    // next copy's assignment, as the reset below drops the references held in copyTask.
    if (&task == &copyTask && toRecExportTask) cancelledCopies.push_back(std::move(toRecExportTask));
    task.reset();
}

void SongViewController::copySongFromPlayerNotificationObserver()
{
    // Takes the same path as a cancel, so the transfer's abort is called here too.
    onProgressPanelCancelled();
}
