/*
 * Moves a song export off the caller's thread and hands its result to the delegate through the
 * installed main-thread runner. exportLibraryUrl answers at once when the destination file exists;
 * otherwise a detached thread starts an AVAssetExporter, whose callbacks report the outcome and
 * then clear the flag that keeps the thread waiting. That thread holds a shared pointer to this
 * object, so the raw delegate pointer given to the inner exporter stays valid meanwhile.
 */
#include "dsp/blocks/audiofile/AVAssetAsyncExporter.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace
{
AVAssetAsyncExporter::MainThread& mainThread()
{
    static AVAssetAsyncExporter::MainThread runner;
    return runner;
}

void onMainThread(const std::function<void()>& task)
{
    if (mainThread())
        mainThread()(task);
    else
        task();
}
} // namespace

void AVAssetAsyncExporter::setMainThread(MainThread runner)
{
    // No lock guards the runner, so install it before exports start.
    mainThread() = std::move(runner);
}

std::string AVAssetAsyncExporter::statusText(int64_t status)
{
    static const char* const texts[] = {
        "AVAssetExportSessionStatusUnknown",   "AVAssetExportSessionStatusWaiting",
        "AVAssetExportSessionStatusExporting", "AVAssetExportSessionStatusCompleted",
        "AVAssetExportSessionStatusFailed",    "AVAssetExportSessionStatusCancelled"};
    return status >= 0 && status <= 5 ? texts[status] : "Unknown";
}

void AVAssetAsyncExporter::exportLibraryUrl(const std::string& songPath, const std::string& songName)
{
    const std::string destination = AVAssetExporter::getDestinationForUrl(songPath, songName);
    std::error_code ignored;
    if (std::filesystem::exists(destination, ignored))
    {
        gotAssetSuccess(destination);
        return;
    }
    {
        std::lock_guard lock(exporterLock);
        // exporter stays set after an export ends, so this also refuses a second export on the
        // same object.
        if (exporter != nullptr || continueBackgroundThread)
        {
            if (auto* d = delegate.load())
                d->onAVAssetAsyncExporterFailedWithError(*this, "Can't import song. Export in place.");
            return;
        }
        // Set before the thread exists: a callback that arrives inside the inner exportLibraryUrl
        // clears it, and the wait loop then ends at once.
        continueBackgroundThread = true;
    }
    url = songPath;
    name = songName;
    std::thread([self = shared_from_this()] { self->exportOperation(); }).detach();
}

void AVAssetAsyncExporter::exportOperation()
{
    auto e = std::make_shared<AVAssetExporter>();
    e->setDelegate(this);
    {
        std::lock_guard lock(exporterLock);
        exporter = e;
    }
    e->exportLibraryUrl(url, name);
    while (continueBackgroundThread)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

void AVAssetAsyncExporter::exportCancel()
{
    std::shared_ptr<AVAssetExporter> running;
    {
        std::lock_guard lock(exporterLock);
        running = exporter;
    }
    if (running == nullptr) return;
    // Cleared before the cancel, so a status the cancelled export still reports does not reach the
    // delegate.
    delegate = nullptr;
    running->exportCancel();
}

void AVAssetAsyncExporter::gotAssetSuccess(const std::string& path)
{
    if (auto* d = delegate.load()) d->onAVAssetAsyncExporterCompleteWithPath(*this, path);
}

void AVAssetAsyncExporter::gotAssetError()
{
    if (auto* d = delegate.load()) d->onAVAssetAsyncExporterFailedWithError(*this, statusText(errorStatus));
}

void AVAssetAsyncExporter::onAVAssetExporterCompleteWithUrl(AVAssetExporter&, const std::string& path)
{
    onMainThread([this, &path] { gotAssetSuccess(path); });
    // Cleared last, because the waiting thread may then drop its reference to this object.
    continueBackgroundThread = false;
}

void AVAssetAsyncExporter::onAVAssetExporterFailedWithStatus(AVAssetExporter&, int64_t status)
{
    errorStatus = status;
    onMainThread([this] { gotAssetError(); });
    continueBackgroundThread = false;
}
