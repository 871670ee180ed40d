/*
 * Builds the semitone table once, on first use, and finds a frequency's nearest note by binary
 * search, which relies on the ascending order.
 */
#include "tools/NoteTable.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::TK
{

NoteTable::NoteTable()
{
    for (int i = 0; i < 8; ++i)
    {
        for (int j = 0; j < 12; ++j)
        {
            NoteInfo& e = entries[size_t(12 * i + j)];
            // Entry 48 has exponent 0 and is 440 Hz; entry 0 has -4 and is 27.5 Hz.
            e.frequency = 440.0f * std::pow(2.0f, float(j + 12 * i - 48) / 12.0f);
            e.note = j;
            e.octave = j >= 3 ? i + 1 : i;
        }
    }
    for (int k = 0; k + 1 < size; ++k)
        entries[size_t(k)].width = entries[size_t(k + 1)].frequency - entries[size_t(k)].frequency;
}

const NoteTable& NoteTable::shared()
{
    static const NoteTable table;
    return table;
}

bool NoteTable::lookup(float f, int* note, int* octave, float* cents) const
{
    // The negated comparison also rejects NaN. Excluding the last frequency guarantees an upper
    // neighbour and a non-zero width.
    if (!(f >= entries.front().frequency) || f >= entries.back().frequency) return false;
    const auto upper = std::upper_bound(entries.begin(), entries.end(), f,
                                        [](float value, const NoteInfo& e) { return value < e.frequency; });
    const NoteInfo& lower = *(upper - 1);
    // 454 Hz lies 53.5 % of the way from 440 to 466.16, so the upper note is chosen with -46.5.
    const float x = (f - lower.frequency) / lower.width * 100.0f;
    const NoteInfo& chosen = x < 50.0f ? lower : *upper;
    *note = chosen.note;
    *octave = chosen.octave;
    *cents = x < 50.0f ? x : x - 100.0f;
    return true;
}

} // namespace QN::ZRB::TK
