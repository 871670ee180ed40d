#pragma once

#include "dsp/blocks/audiofile/MediaExportSession.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

class AVAssetExporter;

class AVAssetExporterDelegate
{
public:
    virtual ~AVAssetExporterDelegate() = default;
    virtual void onAVAssetExporterAsyncStarts(AVAssetExporter& exporter) = 0;
    virtual void onAVAssetExporterCompleteWithUrl(AVAssetExporter& exporter, const std::string& path) = 0;
    virtual void onAVAssetExporterFailedWithStatus(AVAssetExporter& exporter, int64_t status) = 0;
};

// Exports one song from the import folder into the destination folder, reusing a file already there.
// Create it with std::make_shared: a running export holds it only weakly.
class AVAssetExporter : public std::enable_shared_from_this<AVAssetExporter>
{
public:
    // The app's Library folder (a setting; "$HOME/Library" until set).
    static void setDestinationFolder(const std::string& folder);
    static std::string destinationFolder();
    // The name reference without "%20" and "/", with the song's extension, in the destination folder.
    static std::string getDestinationForUrl(const std::string& songPath, const std::string& name);

    void setDelegate(AVAssetExporterDelegate* d) { delegate = d; }
    void exportLibraryUrl(const std::string& songPath, const std::string& name);
    void exportCancel();

private:
    std::shared_ptr<MediaExportSession> session;
    std::mutex sessionLock;
    AVAssetExporterDelegate* delegate = nullptr;
};
