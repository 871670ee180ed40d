#pragma once

#include "dsp/blocks/units/NoteDuration.h"

#include <cstdint>

namespace QN::ZRB::TK
{

// The time of a delay set in milliseconds or, with sync on, by a note value at a tempo. The setters
// tell whether the delay in use changed, so that its owner recomputes (and bounds) it only then.
struct SyncedDelayTime
{
    float timeMs = 0.0f;
    float tempo = 0.0f; // BPM
    int32_t division = 2;
    int32_t type = 0;
    bool sync = false;

    bool setTime(float ms)
    {
        timeMs = ms;
        return !sync;
    }
    bool setSync(bool on)
    {
        if (on == sync) return false;
        sync = on;
        return true;
    }
    bool setTempoSync(int noteDivision, int noteType, float bpm)
    {
        division = noteDivision;
        type = noteType;
        tempo = bpm;
        return sync;
    }
    // The delay in samples, unbounded; 0 with sync on at a tempo that is not positive.
    float samples(float fs) const
    {
        return sync ? noteDurationSamples(division, type, tempo, fs) : timeMs * 0.001f * fs;
    }
};

} // namespace QN::ZRB::TK
