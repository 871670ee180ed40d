#pragma once

#include <array>

// The resonance of a wah at one of its 128 pedal positions, and the table of all of them.
struct WahResonance
{
    double hz, q, gainDb;
};

inline constexpr int wahPositions = 128;
using WahResonanceTable = std::array<WahResonance, wahPositions>;
