#pragma once

namespace QN::ZRB::TK
{

// Note and scale names for the pitch effects' panels. Null for an index outside the lists.
struct MusicMapper
{
    // One more than the scales listed: the panels step through numScales - 1 of them.
    static int numScales() { return 9; }
    static const char* threeLetterScaleForIndex(int index);
    static const char* shortScaleForIndex(int index);
    // Counts from C.
    static const char* noteForIndex(int index, bool useSharps = true);
};

} // namespace QN::ZRB::TK
