#pragma once

#include "dsp/blocks/units/RingBuffer.h"
#include "platform/base/LockFreeRing.h"
#include "platform/base/ReservedFloats.h"
#include "tools/looper/LooperListener.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace QN::ZRB::TK
{

// One layer of the looper. It records into memory and plays from memory on the audio thread; its two raw
// files (the lead-in, then the loop samples, one channel each, 32-bit floats) are written whole by the
// engine's file thread once a layer is finished, and read back when a session is loaded.
class LooperTrack
{
public:
    static constexpr float defaultVolume = 0.7273f;
    // The longest layer a track holds.
    static constexpr double longestSeconds = 300.0;

    void setListener(LooperSourceListener* listener) { owner = listener; }
    // Configuration path: resizes every buffer for the rate; the recorded samples stay.
    void setSampleRate(float rate);
    void setBlockSize(int frames);

    // Audio thread.
    void recordStep(float* left, float* right, int n, bool inverted);
    void playStep(float* left, float* right, int n, int64_t position, int64_t duration) const;

    // Arms a recording that waits `wait` samples and, with a target, stops after that many samples.
    void arm(int64_t wait, int64_t target);
    // Ends the recording: the layer has content and plays.
    void finish();
    // Main thread: forgets the content (the files are emptied by the engine).
    void clearContent();
    void resetMix();

    // Files (the engine's file lock held). Reads a track's files into memory: what fits, non-finite
    // samples as silence; a missing file is an empty track.
    void load(const std::string& leftPath, const std::string& rightPath);
    // Writes the lead-in and the layer to the two files, each replaced whole; false when a write failed.
    bool save(const std::string& leftPath, const std::string& rightPath) const;

    void setVolume(float v);
    float getVolume() const { return volume.load(); }
    void setPan(float p) { pan.store(p); }
    float getPan() const { return pan.load(); }

    bool isPlaying() const { return playing.load(); }
    void setPlaying(bool on) { playing.store(on); }
    bool isRecording() const { return recording.load(); }
    bool hasContent() const { return content.load(); }
    int64_t recordedLength() const { return recorded.load(); }
    int64_t waitSamples() const { return wait.load(); }
    int fadeLength() const { return fade; }
    // Moves queued mono samples of the recording into `out` (at most `capacity`); their number.
    int takeWaveform(float* out, int capacity);

private:
    void recordFrames(float* left, float* right, int n, bool inverted);
    void captureLeadIn(const float* left, int n);
    void writeLeadIn();
    int64_t capacity() const { return int64_t(leftSamples.size()); }

    RingBuffer leadInRing;
    std::vector<float> leadIn;
    int fade = 689;
    float sampleRate = 44100.0f;
    int blockSize = 256;
    std::atomic<bool> playing{false}, recording{false}, content{false}, startPending{false};
    std::atomic<int64_t> recorded{0};
    std::atomic<int64_t> wait{0};
    std::atomic<int64_t> target{0};
    std::atomic<float> volume{defaultVolume}, pan{0.5f}, gain{1.0f};
    Platform::ReservedFloats leftSamples, rightSamples;
    std::unique_ptr<Platform::LockFreeRing<float>> waveformQueue;
    LooperSourceListener* owner = nullptr;
};

} // namespace QN::ZRB::TK
