/*
 * Turns job reports into notifications and calls to the studio. The ends of single-track and drum
 * exports go through the main queue, while those of the full mix and the multi-track freeze are
 * posted on the calling thread. A single-track freeze does both: its notification goes out at once
 * and the studio's follow-up is queued.
 */
#include "daw/export/ExportManagerListener.h"

#include "platform/base/MainQueue.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"

namespace QN::Products::VN4IP::Studio::VN
{
namespace
{
namespace names = Platform::Notifications;

void post(Platform::NotificationName name)
{
    Platform::NotificationCenter::shared().post(name);
}

void postPath(Platform::NotificationName name, const std::string& path)
{
    Platform::NotificationCenter::shared().post(
        name, Platform::NotificationInfo().set(names::Export::filePath, path));
}
} // namespace

void ExportManagerListener::singleTrackFreezeEnded()
{
    post(names::Export::freezeEnd);
    // The task holds the pointer as it is now, so a later setStudio does not redirect it and the
    // studio must outlive the queued call.
    Platform::MainQueue::main().post(
        [delegate = studio]
        {
            if (delegate != nullptr) delegate->sendPostFreezeNotifications();
        });
}

void ExportManagerListener::singleTrackExportEnded(const juce::String& path)
{
    Platform::MainQueue::main().post([file = path.toStdString()]
                                     { postPath(names::Export::singleTrackExportEnded, file); });
}

void ExportManagerListener::fullMixExportEnded(const juce::String& path)
{
    postPath(names::Export::fullMixExportEnded, path.toStdString());
}

void ExportManagerListener::loadTrackPreset(int trackIndex)
{
    if (studio != nullptr) studio->loadPresetForTrack(trackIndex);
}

void ExportManagerListener::multiTrackFreezeEnded()
{
    post(names::Export::freezeEnd);
}

// A cancelled drum export wrote no file: the studio still hears that the render ended.
void ExportManagerListener::drumsExportEnded(const juce::String& path)
{
    Platform::MainQueue::main().post(
        [file = path.toStdString()]
        {
            // Posted first and for every outcome; only a non-empty path adds the export's own
            // notification.
            post(names::Export::freezeEnd);
            if (!file.empty()) postPath(names::Export::drumsExportEnded, file);
        });
}

} // namespace QN::Products::VN4IP::Studio::VN
