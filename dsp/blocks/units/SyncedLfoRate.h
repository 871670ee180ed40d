#pragma once

#include "dsp/blocks/units/NoteDuration.h"

#include <algorithm>
#include <cstdint>

namespace QN::ZRB::TK
{

// The frequency of an LFO that runs free at its rate or, with sync on, makes one cycle per note value of
// the tempo, no slower than a given floor. Without a tempo (none set yet, or not positive) there is no
// note length and the free rate holds. The setters tell whether the frequency may have changed.
struct SyncedLfoRate
{
    float rate = 0.1f;  // Hz, the free rate
    float tempo = 0.0f; // beats per minute
    int32_t noteDivision = 2;
    int32_t noteType = 0;
    bool bpmSync = false;

    bool setTempoSync(int division, int type, float bpm)
    {
        noteDivision = division;
        noteType = type;
        tempo = bpm;
        return bpmSync;
    }
    bool setBpmSync(bool on)
    {
        if (on == bpmSync) return false;
        bpmSync = on;
        return true;
    }
    float frequency(float slowestSyncedHz) const
    {
        const float note = noteDurationSeconds(noteDivision, noteType, tempo);
        if (!bpmSync || note <= 0.0f) return rate;
        return std::max(1.0f / note, slowestSyncedHz);
    }
};

} // namespace QN::ZRB::TK
