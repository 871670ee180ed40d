/*
 * Copies one song into the destination folder and reports the outcome to the delegate. An existing
 * destination file ends the call straight away with a completion; otherwise a session from
 * AVAssetUtils does the copy and its completion callback forwards the status. sessionLock guards
 * the running session, which the callback, exportCancel and the end of exportLibraryUrl all touch.
 */
#include "dsp/blocks/audiofile/AVAssetExporter.h"

#include "dsp/blocks/audiofile/AVAssetUtils.h"
#include "dsp/blocks/audiofile/AudioFileType.h"

#include <cstdlib>
#include <filesystem>

namespace
{
std::string& folderSetting()
{
    static std::string folder;
    return folder;
}

void removeAll(std::string& text, const std::string& part)
{
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}
} // namespace

void AVAssetExporter::setDestinationFolder(const std::string& folder)
{
    folderSetting() = folder;
}

std::string AVAssetExporter::destinationFolder()
{
    if (!folderSetting().empty()) return folderSetting();
    const char* home = std::getenv("HOME");
    return (std::filesystem::path(home != nullptr ? home : ".") / "Library").string();
}

std::string AVAssetExporter::getDestinationForUrl(const std::string& songPath, const std::string& name)
{
    // For the song a/b.mp3, the name My%20Song/1 becomes MySong1.mp3.
    std::string file = name;
    removeAll(file, "%20");
    removeAll(file, "/");
    const std::string ext = std::filesystem::path(songPath).extension().string();
    return (std::filesystem::path(destinationFolder()) / (file + ext)).string();
}

void AVAssetExporter::exportLibraryUrl(const std::string& songPath, const std::string& name)
{
    const std::string destination = getDestinationForUrl(songPath, name);
    std::error_code error;
    if (std::filesystem::exists(destination, error))
    {
        if (delegate != nullptr) delegate->onAVAssetExporterCompleteWithUrl(*this, destination);
        return;
    }
    if (delegate != nullptr) delegate->onAVAssetExporterAsyncStarts(*this);
    std::filesystem::create_directories(destinationFolder(), error);
    std::weak_ptr<AVAssetExporter> weak = weak_from_this();
    auto started = AVAssetUtils::exportLibraryURL(
        songPath, destination,
        [weak, destination](int64_t status)
        {
            // The strong reference keeps the exporter alive until the delegate has returned; if
            // its owners have already let go, the result is dropped.
            auto self = weak.lock();
            if (self == nullptr) return;
            {
                // The lock ends before the delegate is called, so the delegate may call
                // exportCancel without deadlock.
                std::lock_guard lock(self->sessionLock);
                self->session.reset();
            }
            if (self->delegate == nullptr) return;
            if (status == MediaExportSession::completed)
                self->delegate->onAVAssetExporterCompleteWithUrl(*self, destination);
            else
                self->delegate->onAVAssetExporterFailedWithStatus(*self, status);
        });
    // started is null when the song was refused, and the callback has then already reported the
    // failure.
    std::lock_guard lock(sessionLock);
    // A session that already ended has cleared itself; keep only one still running.
    if (started != nullptr && started->status() == MediaExportSession::exporting)
        session = std::move(started);
}

void AVAssetExporter::exportCancel()
{
    std::lock_guard lock(sessionLock);
    if (session == nullptr) return;
    // The MP3 payload copy runs inside the session's completion and watches this flag, which is
    // shared by all exports.
    AVAssetUtils::pleaseAbortAsyncs();
    session->cancelExport();
    session.reset();
}
