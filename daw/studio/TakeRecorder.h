#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <atomic>
#include <memory>

// Records one mono take at a time into a 16-bit WAV file. The audio thread only pushes samples into a
// one-second lock-free queue that a background thread drains to the file, so it never touches the disk nor
// waits (JUCE's threaded writer wakes its thread through a mutex on every block; this queue is polled). The
// message thread prepares the take's file and writer ahead; starting the take, on any thread, only switches
// it on. When the disk fills or a write fails, the file keeps what was written up to then (the writer
// rewrites its header) and `finish` reports the loss.
class TakeRecorder final : private juce::TimeSliceClient
{
public:
    ~TakeRecorder() override;

    // Makes the new file at the rate, drained on `thread`, ready to start; false when the file or its writer
    // cannot be made (nothing is then recorded).
    bool prepare(const juce::File& file, double sampleRate, juce::TimeSliceThread& thread);
    bool isPrepared() const { return prepared.load(std::memory_order_acquire); }
    const juce::File& getFile() const { return file; }
    // Switches the prepared take on (any thread, without waiting); false when none is prepared.
    bool start();
    bool hasStarted() const { return started.load(std::memory_order_acquire); }
    // Audio thread: queues the samples of the started take; nothing while none runs or one is being closed.
    void write(const float* samples, int count);
    // Stops queueing (any thread, without waiting); the take stays open until `finish`.
    void stop() { active.store(false, std::memory_order_release); }
    // Closes a started take: the queued samples are written and the file finished. Fails, with the file
    // keeping the samples written before, when fewer samples reached the file than were recorded. A prepared
    // take that never started stays prepared.
    juce::Result finish();
    // Closes a prepared take that never started and deletes its file.
    void discard();

private:
    int useTimeSlice() override;
    // Writes what the queue holds to the file (the draining thread, or the closing one once it has left).
    void drain();
    void close();

    juce::CriticalSection lock;
    juce::TimeSliceThread* thread = nullptr;
    std::unique_ptr<juce::AudioFormatWriter> writer;
    juce::AudioBuffer<float> queue;
    std::unique_ptr<juce::AbstractFifo> fifo;
    std::atomic<bool> prepared{false}, started{false}, active{false};
    juce::File file;
    std::atomic<juce::int64> recorded{0};
};
