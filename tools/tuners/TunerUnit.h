#pragma once

#include "tools/tuners/BasicTuner.h"

#include <atomic>

namespace QN::ZRB::TK
{

// The rig's everyday tuner: a basic tuner with the switches its manager sets
// from the main thread (active, mute, and bypass to the precision engine).
class TunerUnit
{
public:
    void setSampleRate(float hz) { basicTuner.setSampleRate(hz); }
    void setMaxBlockSize(int n) { basicTuner.setMaxBlockSize(n); }
    // Analyses the block; the buffer is not changed.
    void process(const float* buffer, int n) { basicTuner.process(buffer, n); }

    void setActive(bool on) { active.store(on, std::memory_order_relaxed); }
    bool isActive() const { return active.load(std::memory_order_relaxed); }
    void setMute(bool on) { mute.store(on, std::memory_order_relaxed); }
    bool isMute() const { return mute.load(std::memory_order_relaxed); }
    void setBypassBasicTuner(bool on) { bypassBasicTuner.store(on, std::memory_order_relaxed); }
    bool isBasicTunerBypassed() const { return bypassBasicTuner.load(std::memory_order_relaxed); }

    // The basic tuner's reading without its octave.
    bool getNote(int* note, float* cents)
    {
        int octave = 0;
        return basicTuner.getNote(note, &octave, cents);
    }

private:
    BasicTuner basicTuner;
    std::atomic<bool> active{false};
    std::atomic<bool> mute{false};
    std::atomic<bool> bypassBasicTuner{false};
};

} // namespace QN::ZRB::TK
