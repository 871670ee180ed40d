/*
 * Carries a take from the audio thread to a WAV file through a queue. The calls run prepare,
 * start, write for each block, then finish; discard replaces finish for a take that never started.
 * Closing first shuts out the audio thread, then the draining thread, and only then empties the
 * queue itself.
 */
#include "daw/studio/TakeRecorder.h"

#include "daw/studio/WavDataTrim.h"

namespace
{
constexpr int takeStreamBuffer = 32768;
constexpr int takeBits = 16;
// How long the draining thread rests when the queue is empty.
constexpr int idleMilliseconds = 10;

constexpr int takeFrameBytes = takeBits / 8;
} // namespace

// finish acts only on a started take and discard only on an unstarted one, so together they close
// whichever is open.
TakeRecorder::~TakeRecorder()
{
    finish();
    discard();
}

bool TakeRecorder::prepare(const juce::File& take, double sampleRate, juce::TimeSliceThread& drainer)
{
    finish();
    discard();
    take.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream>(take, takeStreamBuffer);
    if (!stream->openedOk()) return false;
    juce::WavAudioFormat wav;
    writer.reset(wav.createWriterFor(stream.get(), sampleRate, 1, takeBits, {}, 0));
    if (writer == nullptr)
    {
        // A failed createWriterFor leaves the stream with the caller, so it is closed here before
        // its file is deleted. On success the writer owns it, hence the release below.
        stream.reset();
        take.deleteFile();
        return false;
    }
    stream.release();
    const int capacity = juce::jmax(1, int(sampleRate));
    queue.setSize(1, capacity);
    fifo = std::make_unique<juce::AbstractFifo>(capacity);
    file = take;
    recorded = 0;
    thread = &drainer;
    prepared = true;
    // Joins the thread last, since its callback uses the queue and the writer.
    drainer.addTimeSliceClient(this);
    if (!drainer.isThreadRunning()) drainer.startThread();
    return true;
}

bool TakeRecorder::start()
{
    if (!isPrepared() || started.exchange(true)) return false;
    active.store(true, std::memory_order_release);
    return true;
}

void TakeRecorder::write(const float* samples, int count)
{
    // Only close holds this lock, so a failed try means the take is ending and the block can be
    // dropped without waiting.
    const juce::ScopedTryLock held(lock);
    if (!held.isLocked() || !active.load(std::memory_order_acquire) || count < 1) return;
    // Counts the whole block before queueing, so samples that find no room in the queue show up as
    // a loss in finish.
    recorded.fetch_add(count, std::memory_order_relaxed);
    int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
    fifo->prepareToWrite(count, start1, size1, start2, size2);
    queue.copyFrom(0, start1, samples, size1);
    queue.copyFrom(0, start2, samples + size1, size2);
    fifo->finishedWrite(size1 + size2);
}

void TakeRecorder::drain()
{
    int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
    fifo->prepareToRead(fifo->getNumReady(), start1, size1, start2, size2);
    writer->writeFromAudioSampleBuffer(queue, start1, size1);
    writer->writeFromAudioSampleBuffer(queue, start2, size2);
    fifo->finishedRead(size1 + size2);
}

// The result is the wait in milliseconds before the next call; 0 asks to be called again at once.
int TakeRecorder::useTimeSlice()
{
    if (fifo->getNumReady() == 0) return idleMilliseconds;
    drain();
    return 0;
}

void TakeRecorder::close()
{
    {
        // Taking the lock waits for a write in progress, and later writes see the take inactive.
        const juce::ScopedLock held(lock);
        active = false;
    }
    // Returns only once the client's callback has ended, so the drain below is the queue's sole
    // reader.
    thread->removeTimeSliceClient(this);
    drain();
    writer.reset();
    prepared = false;
    started = false;
}

juce::Result TakeRecorder::finish()
{
    if (!hasStarted()) return juce::Result::ok();
    close();
    // A sample takes 2 bytes: 88200 bytes are 44100 samples, a loss if 48000 were recorded. A
    // negative result counts as none kept.
    const juce::int64 kept =
        juce::jmax<juce::int64>(0, trimWavToWrittenData(file, takeFrameBytes) / takeFrameBytes);
    const juce::int64 wanted = recorded.load();
    if (kept >= wanted) return juce::Result::ok();
    return juce::Result::fail("The take " + file.getFileName() + " kept " + juce::String(kept) + " of " +
                              juce::String(wanted) + " samples: the disk is full or cannot be written");
}

void TakeRecorder::discard()
{
    if (hasStarted() || !isPrepared()) return;
    close();
    file.deleteFile();
}
