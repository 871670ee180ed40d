/*
 * Turns a note value and a tempo into seconds or samples. A note arrives either as division and
 * type, whose beats are computed from two factor tables, or as one index into a table of beats;
 * both routes then share secondsOf.
 */
#include "dsp/blocks/units/NoteDuration.h"

#include <algorithm>

namespace QN::ZRB::TK
{
namespace
{

constexpr float typeFactor[noteTypeCount] = {1.0f, 1.5f, 2.0f / 3.0f};
constexpr float divisionFactor[noteDivisionCount] = {8.0f, 4.0f, 2.0f, 1.0f, 0.5f, 0.25f};
constexpr float beats[noteIndexCount] = {0.125f, 0.1875f, 1.0f / 12.0f, 0.25f, 0.375f, 1.0f / 6.0f,
                                         0.5f,   0.75f,   1.0f / 3.0f,  1.0f,  1.5f,   2.0f / 3.0f,
                                         2.0f,   3.0f,    4.0f / 3.0f,  4.0f,  6.0f,   8.0f / 3.0f};

// beats·60/bpm, evaluated left to right; 0 for a tempo that is not positive.
float secondsOf(float beatCount, float bpm)
{
    // The comparison is also false for a NaN tempo, which therefore gives 0.
    return bpm > 0.0f ? beatCount * 60.0f / bpm : 0.0f;
}

float beatsOf(int division, int type)
{
    // Division 2, type 1 gives 1.5 / 2 = 0.75 beats, the same as entry 7 of the beats table.
    return typeFactor[std::clamp(type, 0, noteTypeCount - 1)] /
           divisionFactor[std::clamp(division, 0, noteDivisionCount - 1)];
}

} // namespace

int noteIndex(int division, int type)
{
    return division * noteTypeCount + type;
}

float noteBeats(int index)
{
    return beats[std::clamp(index, 0, noteIndexCount - 1)];
}

float noteDurationSeconds(int division, int type, float bpm)
{
    return secondsOf(beatsOf(division, type), bpm);
}

float noteDurationSecondsByIndex(int index, float bpm)
{
    return secondsOf(noteBeats(index), bpm);
}

float noteDurationSamples(int division, int type, float bpm, float fs)
{
    // The result is not rounded: one beat at 120 bpm and 48 kHz is 0.5 s, or 24000 samples.
    return secondsOf(beatsOf(division, type), bpm) * fs;
}

float noteDurationSamplesByIndex(int index, float bpm, float fs)
{
    return secondsOf(noteBeats(index), bpm) * fs;
}

} // namespace QN::ZRB::TK
