#pragma once

#include "platform/base/HandOver.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace QN::ZRB::TK
{

// A click generator: copies a click sample into an output block on every beat, either free-running from
// its own sample count or at the beats a transport reports. The output block must be silent when passed
// in: the clicks replace, never add.
//
// Setters run on the main thread, the process calls on the audio thread; they share single values only.
// A new click sample is loaded into its own buffer and swapped in at the next block; the old one is freed
// by a later load once the audio thread no longer reads it.
class MetronomeClick
{
public:
    MetronomeClick();
    ~MetronomeClick();
    MetronomeClick(const MetronomeClick&) = delete;
    MetronomeClick& operator=(const MetronomeClick&) = delete;

    void setSampleRate(float hz);
    void setBlockSize(int frames);
    // Takes effect at the next click. Non-positive or non-finite tempos are ignored.
    void setTempo(float bpm);
    void setEnabled(bool on) { enabled.store(on, std::memory_order_relaxed); }
    void setAudible(bool on) { audible.store(on, std::memory_order_relaxed); }
    // Reads the file's last (or only) channel at the file's own rate. A file that does not open, or is
    // longer than the longest click, leaves the previous sample; answers whether the file was taken.
    bool loadSample(const std::string& path);
    // The next block starts with a click.
    void resetFirstBeat() { firstBeatReset.store(true, std::memory_order_release); }

    // Free-running clicks into two channels of n frames.
    void process(float* const* out, int n);
    // Clicks at the transport's beats: position in samples, the count-in samples elapsed (0 when no
    // count-in runs) and the current beat index.
    void processAtBeat(float* const* out, int n, int64_t position, int64_t countIn, int64_t beat);

    float tempo() const { return bpm.load(std::memory_order_relaxed); }
    float interval() const { return samplesPerBeat.load(std::memory_order_relaxed); }
    int clickLength() const;

    // Files longer than this many seconds are not click samples.
    static constexpr double longestClickSeconds = 5.0;

private:
    struct Sample
    {
        std::vector<float> frames;
    };

    void takeNewSettings();
    void recomputeInterval();
    void writeClick(float* const* out, int offset, int count, bool audibleNow);

    std::atomic<float> rate{44100.0f};
    std::atomic<int> blockSize{256};
    std::atomic<float> bpm{120.0f};
    const int beatUnit = 4;
    std::atomic<bool> enabled{false};
    std::atomic<bool> audible{true};
    std::atomic<bool> tempoChanged{false};
    std::atomic<bool> firstBeatReset{false};
    // Samples per beat; the main thread recomputes it for a new rate or block size, the audio thread at
    // the click that takes a new tempo.
    std::atomic<float> samplesPerBeat{22050.0f};

    // Audio-thread state.
    const Sample* sample = nullptr;
    int readPosition = 0;
    uint64_t beatCount = 0;
    uint64_t reference = 0;
    uint64_t blockStartMark = 0;
    uint64_t sampleCount = 0;

    Platform::HandOver<const Sample> samples;
};

} // namespace QN::ZRB::TK
