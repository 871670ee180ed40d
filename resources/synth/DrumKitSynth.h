#pragma once

#include <cstdint>
#include <vector>

namespace Resources
{

// The pieces of our drum kit, synthesised: each a mono one-shot at full velocity, peaking near -6 dBFS and
// ending in silence. The same seed gives the same sound.
enum class DrumPiece
{
    kick,
    snare,
    closedHat,
    openHat,
    tom,
    crash,
};

std::vector<float> drumPiece(DrumPiece piece, double fs, uint32_t seed);

} // namespace Resources
