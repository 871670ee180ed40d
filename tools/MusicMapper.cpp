/*
 * Answers note and scale names from fixed lists through one bounds-checked lookup. The names are
 * string literals, so the pointers stay valid for the whole run.
 */
#include "tools/MusicMapper.h"

namespace QN::ZRB::TK
{

namespace
{
// N comes from the list itself, so the bound follows when a name is added.
template <int N> const char* at(const char* const (&names)[N], int index)
{
    return index >= 0 && index < N ? names[index] : nullptr;
}
} // namespace

const char* MusicMapper::threeLetterScaleForIndex(int index)
{
    // Same order as the short names below, so one index means one scale in both.
    static const char* const names[] = {"CHR", "MAJ", "MIN", "DOR", "PHR", "LYD", "MIX", "LOC"};
    return at(names, index);
}

const char* MusicMapper::shortScaleForIndex(int index)
{
    static const char* const names[] = {"CHROM", "MAJOR", "MINOR", "DORIAN", "PHRYGIAN", "LYDIAN", "MIXO", "LOCRIAN"};
    return at(names, index);
}

const char* MusicMapper::noteForIndex(int index, bool useSharps)
{
    static const char* const sharps[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    static const char* const flats[] = {"C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"};
    return at(useSharps ? sharps : flats, index);
}

} // namespace QN::ZRB::TK
