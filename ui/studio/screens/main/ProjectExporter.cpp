/*
 * Runs an export as a chain of steps on the main thread: doExport() starts the mixdown, its end
 * notification leads to proceedWithTask(), and a share goes on through a pause, the M4A conversion
 * and the destination chooser. The exporting flag spans the chain up to the end of the conversion
 * and refuses a second start. The path in encoding marks a copy that a cancel still has to delete.
 */
#include "ui/studio/screens/main/ProjectExporter.h"

#include "app/storage/FileManager.h"
#include "platform/base/FileUtilities.h"
#include "platform/base/MainQueue.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "ui/kit/ModalOptimizingPanel.h"
#include "ui/kit/QNUEAlertController.h"
#include "ui/studio/manager/StudioManager.h"
#include "ui/studio/screens/main/StudioScreenNotifications.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <filesystem>
#include <memory>
#include <system_error>

namespace names = Platform::Notifications;

namespace
{
constexpr const char* cancelInfo = "Press Cancel to stop the operation";

// The save dialog, kept alive until the user answers.
void chooseWithDialog(const std::string& title, const std::string& suggestedName,
                      std::function<void(const std::string&)> chosen)
{
    auto chooser = std::make_shared<juce::FileChooser>(
        "Share \"" + title + "\"",
        juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile(suggestedName), "*.m4a");
    // The callback holds a copy of the shared pointer, which keeps the chooser alive after this
    // function returns. A dismissed dialog yields an empty path.
    chooser->launchAsync(juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::warnAboutOverwriting,
                         [chooser, chosen](const juce::FileChooser& dialog)
                         { chosen(dialog.getResult().getFullPathName().toStdString()); });
}
} // namespace

ProjectExporter::ProjectExporter() : destination(chooseWithDialog)
{
    converter.setPoster([](Platform::NotificationName name, const Platform::NotificationInfo& info) {
        Platform::NotificationCenter::shared().post(name, info);
    });
    converter.setMainQueue([](std::function<void()> task) { Platform::MainQueue::main().post(std::move(task)); });
}

std::string ProjectExporter::m4aPathFor(const std::string& mix)
{
    return juce::File(FileManager::appTemporaryPath())
        .getChildFile(juce::File(mix).getFileNameWithoutExtension() + ".m4a")
        .getFullPathName()
        .toStdString();
}

std::string ProjectExporter::mixTitle(const std::string& projectName)
{
    return projectName.empty() ? "My Mix" : projectName + " Mix";
}

bool ProjectExporter::doExport()
{
    StudioManager* studio = StudioManager::shared();
    if (studio == nullptr || exporting) return false;
    if (studio->isPlaying()) studio->stop();
    // The order matters: the mixdown is asked for only when the project has a length, and a
    // refusal by the studio ends in the same alert.
    if (studio->projectEndSample() <= 0 || !studio->exportFullMix())
    {
        QNUEAlertController::presentAlertControllerWithTitle("Project is empty", "There is nothing to export",
                                                             {QNUEAlertAction::actionWithTitle("Cancel", 1)});
        return false;
    }
    exporting = true;
    mixdownEnd.observe(names::Export::fullMixExportEnded, this, &ProjectExporter::fullMixExportEnded);
    ModalOptimizingPanel::displayWithBar(
        "Exporting audio", [this] { return double(progress()); }, cancelInfo, [this] { cancelled(); });
    return true;
}

float ProjectExporter::progress() const
{
    // Both progress panels poll this one function. It reads the converter while that runs and the
    // studio's freeze progress otherwise, so the bar follows whichever step is under way.
    if (converter.isRunning()) return converter.getProgress();
    const StudioManager* studio = StudioManager::shared();
    return studio == nullptr ? 0.0f : studio->freezeProgress();
}

void ProjectExporter::fullMixExportEnded(const Platform::Notification& notification)
{
    // Observing ends with the first notification, so a mixdown finished later for another purpose
    // can't restart this chain.
    mixdownEnd.removeAll();
    ModalOptimizingPanel::close();
    proceedWithTask(notification.userInfo.get(names::Export::filePath, std::string()));
}

void ProjectExporter::proceedWithTask(const std::string& mix)
{
    if (exportType == Type::share)
    {
        // The exporting flag stays set during the pause, so doExport() refuses a new start until
        // the conversion has ended or failed. The path is captured by value because the
        // notification it came from is gone by then.
        conversionDelay.start(conversionDelayMs, [this, mix] { convertSongToM4a(mix); });
        return;
    }
    // Cleared before the post, so an observer of the bounce may start another export straight
    // away. Type::none ends here without announcing anything.
    exporting = false;
    if (exportType == Type::bounce)
        Platform::NotificationCenter::shared().post(StudioScreenNotifications::bounceExportEnded,
                                                    Platform::NotificationInfo().set(names::Export::filePath, mix));
}

void ProjectExporter::convertSongToM4a(const std::string& mix)
{
    // Recorded before the conversion starts, because cancelled() uses this path to find the file
    // to delete.
    encoding = m4aPathFor(mix);
    if (!converter.convert(mix, encoding))
    {
        // The mixdown stays in Documents; nothing is shared.
        encoding.clear();
        exporting = false;
        ModalOptimizingPanel::close();
        return;
    }
    conversionEnd.observe(names::Converter::fullMixConversionEnded, this, &ProjectExporter::conversionEnded);
    ModalOptimizingPanel::displayWithBar(
        "Encoding audio", [this] { return double(progress()); }, cancelInfo, [this] { cancelled(); });
}

void ProjectExporter::conversionEnded(const Platform::Notification& notification)
{
    conversionEnd.removeAll();
    // From here the copy is finished and must survive, so its path is forgotten before anything
    // else could take it for a cancelled one.
    encoding.clear();
    ModalOptimizingPanel::close();
    exporting = false;
    if (exportType == Type::share) share(notification.userInfo.get(names::Converter::songPath, std::string()));
}

void ProjectExporter::share(const std::string& m4a)
{
    const StudioManager* studio = StudioManager::shared();
    const std::string title = mixTitle(studio == nullptr ? std::string() : studio->state().projectName);
    destination(title, juce::File(m4a).getFileName().toStdString(), [this, m4a](const std::string& path) {
        // The path is remembered only after the copy succeeded; a dropped or failed share leaves
        // the former value.
        if (!path.empty() && copyFileReplacing(m4a, path)) lastShared = path;
    });
}

void ProjectExporter::cancelled()
{
    conversionDelay.stop();
    exporting = false;
    // A conversion under way, or one that kept its file just before the cancel while its end is still on
    // its way to the main thread, leaves no copy either.
    if (converter.isRunning() || !encoding.empty())
    {
        // The observer goes first, so an end notification still queued finds nobody and can't open
        // the destination chooser after the cancel.
        conversionEnd.removeAll();
        converter.abort();
        std::error_code ignored;
        std::filesystem::remove(encoding, ignored);
        encoding.clear();
        return;
    }
    // No copy is pending, so the cancel concerns the mixdown: stop waiting for its end, then tell
    // the studio to abort it.
    mixdownEnd.removeAll();
    if (auto* studio = StudioManager::shared()) studio->fullMixExportAbort();
}
