#pragma once

#include <array>
#include <span>

// The resonance of a wah at one of its 128 pedal positions, and the table of all of them completed
// through a few telling rows: a monotone cubic in log frequency, log Q and gain in dB over the row.
struct WahResonance
{
    double hz, q, gainDb;
};

// A row the table passes through; a quantity it leaves out is NaN.
struct TellingResonance
{
    int row;
    double hz, q, gainDb;
};

inline constexpr int wahPositions = 128;
using WahResonanceTable = std::array<WahResonance, wahPositions>;

// Rows ascending, with 0 and 127 among them giving every quantity.
WahResonanceTable wahResonanceTable(std::span<const TellingResonance> rows);
