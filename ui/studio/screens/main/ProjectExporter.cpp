#include "ui/studio/screens/main/ProjectExporter.h"

#include "platform/base/FileUtilities.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "ui/kit/ModalOptimizingPanel.h"
#include "ui/kit/QNUEAlertController.h"
#include "ui/studio/manager/StudioManager.h"
#include "ui/studio/screens/main/StudioScreenNotifications.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace names = Platform::Notifications;

namespace
{
// The save dialog, kept alive until the user answers.
void chooseWithDialog(const std::string& suggestedName, std::function<void(const std::string&)> chosen)
{
    auto chooser = std::make_shared<juce::FileChooser>(
        "Share the mix", juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile(suggestedName),
        "*.wav");
    chooser->launchAsync(juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::warnAboutOverwriting,
                         [chooser, chosen](const juce::FileChooser& dialog)
                         { chosen(dialog.getResult().getFullPathName().toStdString()); });
}
} // namespace

ProjectExporter::ProjectExporter() : destination(chooseWithDialog)
{
    observers.observe(names::Export::fullMixExportEnded, this, &ProjectExporter::exportEnded);
}

bool ProjectExporter::doExport()
{
    StudioManager* studio = StudioManager::shared();
    if (studio == nullptr || exporting) return false;
    if (studio->isPlaying()) studio->stop();
    if (studio->projectEndSample() <= 0)
    {
        QNUEAlertController::presentAlertControllerWithTitle("Project is empty", "There is nothing to export.",
                                                             {QNUEAlertAction::actionWithTitle("Ok", 1)});
        return false;
    }
    if (!studio->exportFullMix()) return false;
    exporting = true;
    ModalOptimizingPanel::displayWithBar(exportType == Type::bounce ? "Bouncing tracks" : "Exporting the mix",
                                         [studio] { return double(studio->freezeProgress()); });
    return true;
}

void ProjectExporter::exportEnded()
{
    if (!std::exchange(exporting, false)) return;
    ModalOptimizingPanel::close();
    const StudioManager* studio = StudioManager::shared();
    if (studio == nullptr || !studio->fullMixExportedFileExists()) return;
    const std::string mix = studio->fullMixFilePath();
    if (exportType == Type::share) return share(mix);
    Platform::NotificationCenter::shared().post(StudioScreenNotifications::bounceExportEnded,
                                                Platform::NotificationInfo().set(names::Export::filePath, mix));
}

void ProjectExporter::share(const std::string& mix)
{
    const std::string name = juce::File(mix).getFileName().toStdString();
    destination(name, [this, mix](const std::string& path) {
        if (!path.empty() && copyFileReplacing(mix, path)) lastShared = path;
    });
}
