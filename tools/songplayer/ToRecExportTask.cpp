/*
 * Reads a song in chunks on a worker thread, optionally passes each chunk through the canceller,
 * and writes it to the destination. run opens both files and sizes the buffers on the caller's
 * thread, then moves the whole Copy into the thread, so the two never share it. The result travels
 * in a shared Outcome, which the completion posted to the main queue holds on its own.
 */
#include "tools/songplayer/ToRecExportTask.h"

#include "dsp/blocks/audiofile/AudioBuffer.h"
#include "dsp/blocks/audiofile/AudioEAFReader.h"
#include "dsp/blocks/audiofile/AudioWAVWriter.h"
#include "platform/base/MainQueue.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "tools/songplayer/AudioPlayer.h"
#include "tools/songplayer/Module.h"

#include <algorithm>

namespace QN::ZRB::TK
{

// What the finished copy tells the main thread; shared, so that a task dropped before its completion
// runs leaves nothing dangling.
struct ToRecExportTask::Outcome
{
    // Starts true and turns false only on a failure, so a true value during the copy does not mean
    // it has finished.
    std::atomic<bool> success{true};
    std::atomic<bool> aborting{false};
    std::string destinationPath;
    int trackIndex = 0;
};

// The background copy's own objects.
struct ToRecExportTask::Copy
{
    LAF::AudioEAFReader source;
    LAF::AudioWAVWriter destination;
    LAF::AudioBuffer buffer;
    Module canceller;
    bool doVoiceCancel = false;
    int maxFrames = 0;
    uint64_t duration = 0;
};

ToRecExportTask::ToRecExportTask() : outcome(std::make_shared<Outcome>()) {}

ToRecExportTask::~ToRecExportTask()
{
    // The worker writes to members of this object, and destroying a std::thread that is still
    // joinable ends the program.
    wait();
}

void ToRecExportTask::wait()
{
    if (worker.joinable()) worker.join();
}

bool ToRecExportTask::succeeded() const
{
    return outcome->success.load();
}

void ToRecExportTask::abort()
{
    // Read only by the completion on the main queue: the copy loop still runs to its end and the
    // file is still written.
    outcome->aborting.store(true);
}

bool ToRecExportTask::run(const std::string& sourcePath, const std::string& destinationPath, int trackIndex,
                          bool doVoiceCancel, int sampleRate)
{
    // The previous worker must be joined before outcome is replaced, since doConversion reads that
    // member, and before worker is assigned, which must not be joinable then. The fresh Outcome
    // keeps a completion still queued from seeing the new path and track.
    wait();
    outcome = std::make_shared<Outcome>();
    outcome->destinationPath = destinationPath;
    outcome->trackIndex = trackIndex;
    currentProgress.store(0.0f);
    auto copy = std::make_unique<Copy>();
    copy->doVoiceCancel = doVoiceCancel;
    copy->maxFrames = 5 * sampleRate;
    copy->source.setSampleRate(sampleRate);
    copy->destination.setSampleRate(sampleRate);
    copy->source.prepare(copy->maxFrames);
    if (!copy->source.open(sourcePath) || !copy->destination.open(destinationPath))
    {
        outcome->success.store(false);
        return false;
    }
    copy->canceller.markPrepared();
    copy->canceller.setSampleRate(float(sampleRate));
    copy->canceller.setMaxBlockSize(copy->maxFrames);
    copy->buffer.prepare(copy->maxFrames);
    copy->destination.prepare(copy->maxFrames);
    copy->duration = uint64_t(songLengthFrames(copy->source, float(sampleRate)));
    worker = std::thread([this, c = std::move(copy)]() mutable { doConversion(std::move(c)); });
    return true;
}

void ToRecExportTask::doConversion(std::unique_ptr<Copy> copy)
{
    auto result = outcome;
    bool ok = true;
    const LAF::StereoBufferPair frames{copy->buffer.left, copy->buffer.right};
    // With 220500 frames a chunk, a song of 500000 is read as 220500, 220500 and 59000. A duration
    // of 0 skips the loop, so the progress division never sees a zero.
    for (uint64_t position = 0; ok && position < copy->duration;)
    {
        const int chunk = int(std::min<uint64_t>(uint64_t(copy->maxFrames), copy->duration - position));
        ok = copy->source.read(frames, int64_t(position), chunk);
        if (ok)
        {
            if (copy->doVoiceCancel) copy->canceller.process(frames, frames, chunk);
            ok = copy->destination.write(frames, chunk);
        }
        position += uint64_t(chunk);
        currentProgress.store(float(double(position) / double(copy->duration)));
    }
    // The file replaces the old one only when every frame reached it.
    if (ok)
        ok = copy->destination.close();
    else
        copy->destination.discard();
    copy->source.close();
    // Stored before the post, so the completion sees the final result; it captures the Outcome and
    // not this, and can therefore outlive the task.
    result->success.store(ok);
    Platform::MainQueue::main().post([result] {
        if (result->aborting.load() || !result->success.load()) return;
        namespace names = Platform::Notifications;
        Platform::NotificationCenter::shared().post(
            names::SongPlayer::copySongFromPlayer,
            Platform::NotificationInfo()
                .set(names::Converter::songPath, result->destinationPath)
                .set(names::SongPlayer::trackIndex, int64_t(result->trackIndex)));
    });
}

} // namespace QN::ZRB::TK
