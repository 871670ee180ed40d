#pragma once

#include <cstdint>
#include <string>

namespace Resources
{

enum class CoverKind
{
    pedal,
    noEffect,
    amp,
    cabinet,
    microphone,
};

// What a model's cover shows, taken from its row: the kind of gear, the name on it, the colour of its
// type and its knobs (pedals and amps) or speakers (cabinets).
struct CoverFace
{
    CoverKind kind = CoverKind::pedal;
    std::string caption;
    std::uint32_t colour = 0xff808080; // ARGB
    int knobs = 0;
    int speakers = 0;
};

} // namespace Resources
