#pragma once

#include <atomic>
#include <cstdint>

namespace QN::ZRB::TK
{

// A gain stage that also tracks a decaying peak of its output (the peak falls 20 dB in the release
// time). The owner writes `gain` and reads `peak` from any thread: both are atomic, read and written
// relaxed by the audio path (a stale value is fine, a torn one cannot happen).
struct LevelMeter
{
    bool initialised = false;
    float fs = 0.0f;
    int32_t blockSize = 0;
    bool metering = true;
    std::atomic<float> gain{1.0f};
    std::atomic<float> peak{0.0f};
    float decay = 0.0f;      // per sample
    float blockDecay = 1.0f; // decay^blockDecaySize
    int32_t blockDecaySize = 0;
    float releaseSeconds = 0.3f;

    void markPrepared() { initialised = true; }
    // Takes effect at the next setSampleRate or setBlockSize.
    void setReleaseTime(float seconds) { releaseSeconds = seconds; }
    void setSampleRate(float sampleRate);
    void setBlockSize(int n);
    void setMetering(bool on);
    void process(const float* in, float* out, int n);
    // The stereo peak is the peak of (|L| + |R|)/2.
    void processStereo(const float* const* in, float* const* out, int n);
    void release() { initialised = false; }

private:
    void updateDecay();
    float decayOver(int n);
};

} // namespace QN::ZRB::TK
