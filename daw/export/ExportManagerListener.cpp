#include "daw/export/ExportManagerListener.h"

#include "daw/export/StudioExportManager.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"

namespace QN::Products::VN4IP::Studio::VN
{
namespace
{
void post(const char* name)
{
    Platform::NotificationCenter::shared().post(name);
}

void postPath(const char* name, const std::string& path)
{
    Platform::NotificationCenter::shared().post(name, {{StudioExportManager::filePathKey, path}});
}
} // namespace

void ExportManagerListener::singleTrackFreezeEnded()
{
    post(StudioExportManager::freezeEndNotification);
    Platform::MainQueue::main().post(
        [delegate = studio]
        {
            if (delegate != nullptr) delegate->sendPostFreezeNotifications();
        });
}

void ExportManagerListener::singleTrackExportEnded(const juce::String& path)
{
    Platform::MainQueue::main().post([file = path.toStdString()]
                                     { postPath(StudioExportManager::singleTrackExportEndedNotification, file); });
}

void ExportManagerListener::fullMixExportEnded(const juce::String& path)
{
    postPath(StudioExportManager::fullMixExportEndedNotification, path.toStdString());
}

void ExportManagerListener::loadTrackPreset(int trackIndex)
{
    if (studio != nullptr) studio->loadPresetForTrack(trackIndex);
}

void ExportManagerListener::multiTrackFreezeEnded()
{
    post(StudioExportManager::freezeEndNotification);
}

// A cancelled drum export wrote no file: the studio still hears that the render ended.
void ExportManagerListener::drumsExportEnded(const juce::String& path)
{
    Platform::MainQueue::main().post(
        [file = path.toStdString()]
        {
            post(StudioExportManager::freezeEndNotification);
            if (!file.empty()) postPath(StudioExportManager::drumsExportEndedNotification, file);
        });
}

} // namespace QN::Products::VN4IP::Studio::VN
