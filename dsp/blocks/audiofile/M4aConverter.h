#pragma once

#include "dsp/blocks/audiofile/AudioEAFReader.h"
#include "dsp/blocks/audiofile/AudioEAFWriter.h"
#include "platform/base/NotificationInfo.h"
#include "platform/base/NotificationName.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Compresses a mixdown to M4A (or WAV, by the destination's extension) at 44100 Hz on a background
// thread, then announces the end (Notifications::Converter::fullMixConversionEnded).
class M4aConverter
{
public:
    // Posts a named notification with its user info; connected to the application's notification centre.
    using Poster =
        std::function<void(Platform::NotificationName name, const Platform::NotificationInfo& userInfo)>;
    // Runs a task on the main thread without waiting; by default the task runs at once on the caller's
    // thread.
    using MainQueue = std::function<void(std::function<void()>)>;

    M4aConverter();
    ~M4aConverter();
    M4aConverter(const M4aConverter&) = delete;
    M4aConverter& operator=(const M4aConverter&) = delete;

    void setPoster(Poster p) { poster = std::move(p); }
    void setMainQueue(MainQueue q) { mainQueue = std::move(q); }

    // Starts converting; false when the source or the destination cannot be opened. A conversion still
    // winding down after `abort` is waited for first, so two never share the reader and writer.
    bool convert(const std::string& source, const std::string& destination);
    // Stops the conversion, leaving the destination as it was before, and waits for the worker to end.
    void abort();
    bool isRunning() const { return mRunning; }
    float getProgress() const { return conversionProgress; }
    // The last conversion stopped because a read or a write failed; it sends no notification.
    bool hasFailed() const { return mFailed; }
    const std::string& destinationPath() const { return destPath; }
    int stepSize() const { return step; }

private:
    void doConversion();
    void conversionComplete();

    std::unique_ptr<LAF::AudioEAFReader> mpReader;
    std::unique_ptr<LAF::AudioEAFWriter> mpWriter;
    std::vector<float> mBufferL, mBufferR;
    std::atomic<bool> mAborting{false};
    // Taken by the worker as it keeps or drops its file, and by abort as it stops it: once abort returns,
    // a conversion it stopped writes nothing more.
    std::mutex commitLock;
    std::atomic<bool> mRunning{false};
    std::atomic<bool> mFailed{false};
    std::atomic<float> conversionProgress{0.0f};
    int64_t cMaxFrames = 0;
    int step = 4096;
    std::string destPath;
    std::thread worker;
    Poster poster;
    MainQueue mainQueue;
};
