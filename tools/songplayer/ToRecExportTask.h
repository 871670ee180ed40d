#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace QN::ZRB::TK
{

// Copies a song into a WAV file for a recorder track (16-bit stereo at the audio rate, voice-cancelled
// when asked), five seconds at a time on a background thread. When the copy is complete the main queue
// posts Notifications::SongPlayer::copySongFromPlayer with the copy and the track, unless the task was
// aborted. A copy that fails leaves the destination as it was and posts nothing.
class ToRecExportTask
{
public:
    ToRecExportTask();
    // Waits for a running copy.
    ~ToRecExportTask();
    ToRecExportTask(const ToRecExportTask&) = delete;
    ToRecExportTask& operator=(const ToRecExportTask&) = delete;

    // Starts the copy; false (and nothing started) when the source or the destination cannot be opened.
    bool run(const std::string& sourcePath, const std::string& destinationPath, int trackIndex,
             bool doVoiceCancel, int sampleRate);
    void abort();
    float progress() const { return currentProgress.load(); }
    bool succeeded() const;
    // Waits until the background copy has finished (its completion is then on the main queue).
    void wait();

private:
    struct Copy;
    struct Outcome;

    void doConversion(std::unique_ptr<Copy> copy);

    std::shared_ptr<Outcome> outcome;
    std::atomic<float> currentProgress{0.0f};
    std::thread worker;
};

} // namespace QN::ZRB::TK
