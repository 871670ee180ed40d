/*
 * Starts a drum track export and completes it when the export-ended notification arrives. The two
 * entry points only note where the result should go, and exportEnded reads that choice to pick the
 * clipboard or the file route.
 */
#include "ui/studio/screens/drums/DrumSequenceExport.h"

#include "platform/base/FileUtilities.h"
#include "platform/base/Notifications.h"
#include "ui/studio/manager/StudioManager.h"

namespace names = Platform::Notifications;

const DrumSequenceExport::Alert DrumSequenceExport::copySucceeded{
    "Copy successful", "Your track has successfully been copied to the clipboard.", "Ok"};
const DrumSequenceExport::Alert DrumSequenceExport::copyFailed{"Error", "Errors copying to the clipboard.",
                                                               "Cancel"};

DrumSequenceExport::DrumSequenceExport(StudioManager& manager) : studio(manager)
{
    // The handler uses this object's fields; observers is declared last, so it is destroyed before
    // them.
    observers.observe(names::Export::drumsExportEnded,
                      [this](const Platform::Notification& notification)
                      { exportEnded(notification.userInfo.get(names::Export::filePath, std::string())); });
}

void DrumSequenceExport::onCopyExport()
{
    // Set before the export starts, so that exportEnded finds the right route however early the
    // notification comes.
    exportToPasteboard = true;
    destination = juce::File();
    studio.exportDrumTrack();
}

void DrumSequenceExport::onFileSharingExport(const juce::File& to)
{
    exportToPasteboard = false;
    destination = to;
    studio.exportDrumTrack();
}

void DrumSequenceExport::exportEnded(const juce::String& path)
{
    const juce::File written(path);
    if (!exportToPasteboard)
    {
        if (destination == juce::File()) return;
        // onWritten runs only when the copy reports success.
        if (copyFileReplacing(path.toStdString(), destination.getFullPathName().toStdString()) && onWritten)
            onWritten(destination);
        return;
    }
    const bool copied = studio.copyFileToPasteboard(path.toStdString());
    if (onAlert) onAlert(copied ? copySucceeded : copyFailed);
    // The rendered file goes whether or not the clipboard copy worked, and only after onAlert has
    // returned.
    written.deleteFile();
}
