#pragma once

#include "dsp/blocks/audiofile/AudioFileEncoder.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace QN::DAW
{
class Engine;

// Hears how an offline render goes. `bounceProgress` and `bounceFinished` come on the render thread,
// `bounceCancelled` on the thread that cancels, or on the render thread when a target could not be written.
class ThreadedBouncerListener
{
public:
    virtual ~ThreadedBouncerListener() = default;
    virtual void bounceCancelled() = 0;
    virtual void bounceFinished() = 0;
    // 0 to 100.
    virtual void bounceProgress(float percent) = 0;
};

// Renders the engine's graph (or one node of it) faster than real time into an audio file, on its
// "BounceThread": block by block from a start to an end position plus five seconds of tail, each block under
// JUCE's message manager lock, taking the target node's output from its tap buffer. The file is written
// beside its final name and moved there only when the whole render is written, flushed and synced; a
// cancelled or failed render (a full disk included) leaves whatever was there before. The caller sets the transport's freezing flag around the render, so that
// the live audio path outputs silence meanwhile; the wind-up clears it.
class ThreadedBouncer final : public juce::Thread
{
public:
    static constexpr int singleNodeBlockSize = 44096;
    static constexpr int graphBlockSize = 1024;
    static constexpr double tailSeconds = 5.0;

    explicit ThreadedBouncer(Engine& engine);
    ~ThreadedBouncer() override;

    void setListener(ThreadedBouncerListener* next) { listener = next; }
    // One node rendered on its own in blocks of `singleNodeBlockSize`, else the whole graph in blocks of
    // `graphBlockSize`.
    void setSingleNodeMode(bool on);
    int getBlockSize() const { return blockSize; }
    // Samples; -1 takes the transport's left (start) or right (end) locator when the render starts.
    void setRange(int64_t start, int64_t end);
    // The render's one target, replacing any earlier one: the node's channels 0 and 1 into `file`, a WAV file
    // for the extension ".wav" and an AIFF file (at most 24 bits) for ".aif". Another extension, or a file that
    // cannot be made, makes the render fail.
    void addTarget(int nodeId, const juce::File& file, int bitsPerSample, const juce::String& extension);
    // Message thread; nothing while a render runs. Waits for the thread of the last render to have told its
    // listener.
    void start();
    // Message thread: ends a running render at once, its files discarded, and tells the listener.
    void cancel();
    bool isRendering() const { return rendering.load(); }
    // How the last render ended: ok, or what failed (a cancel is a failure too).
    const juce::Result& getResult() const { return result; }

private:
    struct Target
    {
        int nodeId = 0;
        juce::File file;
        std::unique_ptr<LAF::AudioFileEncoder> encoder; // null when the file cannot be written
    };
    struct SavedTransport
    {
        int64_t left = 0, right = 0, position = 0;
        bool looping = false;
    };

    void run() override;
    void renderNextBlock();
    bool writeTarget(Target& target);
    // The wind-up: keeps the files only for a render written whole.
    void finish(bool keepFiles);
    void fail(const juce::String& why);
    void setTargetsBouncing(bool on);
    // An encoder of 2 channels at the graph's rate, without metadata, writing beside the target's file.
    std::unique_ptr<LAF::AudioFileEncoder> createEncoder(const juce::File& file, int bits,
                                                         const juce::String& extension) const;

    Engine& engine;
    std::vector<Target> targets;
    juce::AudioBuffer<float> work{2, 512};
    juce::MidiBuffer emptyMidi;
    int blockSize = 65536;
    int64_t rendered = 0;
    int64_t total = 0;
    ThreadedBouncerListener* listener = nullptr;
    std::atomic<bool> stopFlag{false};
    std::atomic<bool> rendering{false};
    int savedBlockSize = 512;
    int64_t rangeStart = -1;
    int64_t rangeEnd = -1;
    SavedTransport saved;
    bool singleNode = false;
    std::atomic<bool> cancelled{false};
    juce::Result result = juce::Result::ok();
};

} // namespace QN::DAW
