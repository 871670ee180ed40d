#pragma once

namespace QN::ZRB::TK
{

// Lengths of note values at a tempo. Division 0 .. 5 is 1/32 .. a whole note; type 0 straight,
// 1 dotted, 2 triplet. Index = division·3 + type (0 .. 17) is also the tempo-sync code the models pass
// to their kernels. A beat is a quarter note.
//
// Divisions, types, indices and tempos come from presets and MIDI, so the look-ups clamp them: indices
// to their tables, and a tempo that is not positive gives a duration of 0.

inline constexpr int noteDivisionCount = 6;
inline constexpr int noteTypeCount = 3;
inline constexpr int noteIndexCount = noteDivisionCount * noteTypeCount;

int noteIndex(int division, int type);
// Length in beats of note index i.
float noteBeats(int index);
float noteDurationSeconds(int division, int type, float bpm);
float noteDurationSecondsByIndex(int index, float bpm);
float noteDurationSamples(int division, int type, float bpm, float fs);
float noteDurationSamplesByIndex(int index, float bpm, float fs);

} // namespace QN::ZRB::TK
