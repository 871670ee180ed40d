#pragma once

#include <array>
#include <cstddef>

namespace QN::ZRB::TK
{

// One semitone of the tuner's note table.
struct NoteInfo
{
    float frequency = 0.0f; // Hz
    int note = 0;           // 0 = A, 1 = A sharp/B flat, 2 = B, 3 = C ... 11 = A flat
    int octave = 0;         // scientific octave number, changing at C
    float width = 0.0f;     // Hz to the next entry, 0 for the last
};

// The 96 equal-tempered semitones from A0 (27.5 Hz) to G sharp 8, ordered by
// frequency, shared by every tuner of the process.
class NoteTable
{
public:
    static constexpr int size = 96;

    static const NoteTable& shared();

    // Nearest note of f with its deviation as a percentage of the semitone's
    // width in Hz, in [-50, 50). False (nothing written) outside the table.
    bool lookup(float f, int* note, int* octave, float* cents) const;

    const NoteInfo& entry(int i) const { return entries[std::size_t(i)]; }

private:
    NoteTable();

    std::array<NoteInfo, size> entries{};
};

} // namespace QN::ZRB::TK
