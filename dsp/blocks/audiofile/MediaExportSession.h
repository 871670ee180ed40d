#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

// Copies the audio of a song file into another container without re-encoding (a passthrough export),
// on a thread of its own. Both are local files; the output replaces an existing file only once complete.
// Status values: 0 unknown, 1 waiting, 2 exporting, 3 completed, 4 failed, 5 cancelled.
class MediaExportSession : public std::enable_shared_from_this<MediaExportSession>
{
public:
    enum Status : int64_t
    {
        unknown = 0,
        waiting = 1,
        exporting = 2,
        completed = 3,
        failed = 4,
        cancelled = 5
    };

    // `muxer` names the output container as FFmpeg knows it ("ipod", "mov", "wav", "aiff", "mp4").
    MediaExportSession(std::string sourcePath, std::string outputPath, std::string muxer);

    // Runs the export on a new thread and calls `completion` there with the final status.
    void exportAsynchronously(std::function<void(int64_t status)> completion);
    void cancelExport() { cancelRequested = true; }
    int64_t status() const { return currentStatus; }
    const std::string& outputPath() const { return output; }

private:
    bool remux();

    std::string source, output, muxerName;
    std::atomic<bool> cancelRequested{false};
    std::atomic<int64_t> currentStatus{waiting};
};
