/*
 * Converts a whole audio file block by block on a worker thread, passing two channel buffers from
 * reader to writer. convert opens both ends and starts the worker; doConversion closes or discards
 * the output, then has the completion notice posted directly or through the main queue. Atomics
 * carry state between the threads, and commitLock orders the final close against abort.
 */
#include "dsp/blocks/audiofile/M4aConverter.h"

#include "platform/base/Notifications.h"

#include <algorithm>

M4aConverter::M4aConverter()
    : mpReader(std::make_unique<LAF::AudioEAFReader>()), mpWriter(std::make_unique<LAF::AudioEAFWriter>())
{
}

M4aConverter::~M4aConverter()
{
    abort();
    if (worker.joinable()) worker.join();
}

bool M4aConverter::convert(const std::string& source, const std::string& destination)
{
    // Assigning to a joinable std::thread would terminate the program, so even a worker that has
    // finished must be joined first.
    if (worker.joinable()) worker.join();
    conversionProgress = 0.0f;
    mAborting = false;
    mFailed = false;
    mRunning = true;
    destPath = destination;
    mpReader->prepare(step);
    mpWriter->prepare(step);
    if (!mpReader->open(source) || !mpWriter->open(destination))
    {
        mpReader->close();
        mpWriter->discard();
        mRunning = false;
        return false;
    }
    cMaxFrames = mpReader->length();
    mBufferL.assign(size_t(step), 0.0f);
    mBufferR.assign(size_t(step), 0.0f);
    worker = std::thread([this] { doConversion(); });
    return true;
}

void M4aConverter::doConversion()
{
    bool ok = true;
    for (int64_t start = 0; ok && start < cMaxFrames && !mAborting; start += step)
    {
        // The last block may be short: 10000 frames with a step of 4096 run as 4096, 4096 and
        // 1808.
        const int64_t end = std::min<int64_t>(start + step, cMaxFrames);
        const int n = int(end - start);
        ok = mpReader->read({mBufferL.data(), mBufferR.data()}, start, n) &&
             mpWriter->write({mBufferL.data(), mBufferR.data()}, n);
        conversionProgress = float(double(end) / double(cMaxFrames));
    }
    // An aborted or failed conversion leaves the destination as it was.
    {
        // abort sets its flag under this same lock, so either the close finishes before abort
        // proceeds or the file is discarded.
        std::lock_guard<std::mutex> commit(commitLock);
        if (ok && !mAborting)
            ok = mpWriter->close();
        else
            mpWriter->discard();
    }
    mpReader->close();
    mFailed = !ok && !mAborting;
    mRunning = false;
    if (mainQueue)
        mainQueue([this] { conversionComplete(); });
    else
        conversionComplete();
}

void M4aConverter::conversionComplete()
{
    // With a main queue this may run later, so an abort made in between still suppresses the
    // notice.
    if (mAborting || mFailed || !poster) return;
    namespace names = Platform::Notifications;
    poster(names::Converter::fullMixConversionEnded,
           Platform::NotificationInfo().set(names::Converter::songPath, destPath));
}

// Without a main queue the poster runs on the worker and may call this; the thread id test then
// skips joining itself.
void M4aConverter::abort()
{
    {
        // Released before the join below, because the worker needs this lock to finish.
        std::lock_guard<std::mutex> commit(commitLock);
        mAborting = true;
        mRunning = false;
    }
    // The worker notices within one step; once it is gone nothing of its file can appear any more.
    if (worker.joinable() && worker.get_id() != std::this_thread::get_id()) worker.join();
}
