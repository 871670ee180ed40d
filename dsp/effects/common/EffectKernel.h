#pragma once

#include <cstdint>

// The head every effect kernel starts with, and the life cycle of a kernel
// that allocates nothing. A kernel derives from it and hides what it does
// differently: `prepare` where it builds tables or buffers, `setSampleRate`
// where coefficients depend on the rate, `setMaxBlockSize` where it sizes work
// buffers. Kernels are plain records driven by their model; none is virtual.
//
// Threads: construction, prepare, release, setSampleRate and setMaxBlockSize on
// the main thread while the model is out of the audio path; the setters,
// process and reset on the audio thread, never at the same time.
struct EffectKernel
{
    bool prepared = false;
    float sampleRate = 0.0f;
    int32_t maxBlockSize = 0;

    void markPrepared() { prepared = true; }
    void markReleased() { prepared = false; }
    void prepare() { markPrepared(); }
    void release() { markReleased(); }
    void setSampleRateValue(float hz) { sampleRate = hz; }
    void setMaxBlockSize(int32_t frames) { maxBlockSize = frames; }

    // The comparison of a compare-and-redesign setter: stores x and tells whether it differs from the
    // value held, so that a filter is redesigned only when its parameter moved.
    static bool storeIfChanged(float& stored, float x)
    {
        if (x == stored) return false;
        stored = x;
        return true;
    }
};
