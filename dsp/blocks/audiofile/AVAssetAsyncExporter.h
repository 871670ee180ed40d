#pragma once

#include "dsp/blocks/audiofile/AVAssetExporter.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

class AVAssetAsyncExporter;

class AVAssetAsyncExporterDelegate
{
public:
    virtual ~AVAssetAsyncExporterDelegate() = default;
    virtual void onAVAssetAsyncExporterCompleteWithPath(AVAssetAsyncExporter& exporter,
                                                        const std::string& path) = 0;
    virtual void onAVAssetAsyncExporterFailedWithError(AVAssetAsyncExporter& exporter,
                                                       const std::string& text) = 0;
};

// Runs one song export on a background thread that waits for the export's end and reports it to the
// delegate on the main thread. One object serves one export; create it with std::make_shared.
class AVAssetAsyncExporter : public std::enable_shared_from_this<AVAssetAsyncExporter>,
                             private AVAssetExporterDelegate
{
public:
    // Runs a task on the main thread and waits for it; by default the task runs at once on the caller's
    // thread.
    using MainThread = std::function<void(std::function<void()>)>;
    static void setMainThread(MainThread runner);

    void setDelegate(AVAssetAsyncExporterDelegate* d) { delegate = d; }
    void exportLibraryUrl(const std::string& songPath, const std::string& name);
    void exportCancel();
    int64_t error() const { return errorStatus; }
    // The text the delegate hears for an export status.
    static std::string statusText(int64_t status);

private:
    void exportOperation();
    void gotAssetSuccess(const std::string& path);
    void gotAssetError();
    void onAVAssetExporterAsyncStarts(AVAssetExporter&) override {}
    void onAVAssetExporterCompleteWithUrl(AVAssetExporter&, const std::string& path) override;
    void onAVAssetExporterFailedWithStatus(AVAssetExporter&, int64_t status) override;

    std::shared_ptr<AVAssetExporter> exporter;
    std::mutex exporterLock;
    std::atomic<AVAssetAsyncExporterDelegate*> delegate{nullptr};
    std::string url, name;
    std::atomic<int64_t> errorStatus{0};
    std::atomic<bool> continueBackgroundThread{false};
};
