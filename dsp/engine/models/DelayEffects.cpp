// The delay and echo effects.
#include "dsp/engine/models/Catalogue.h"

namespace Models
{
namespace
{
// Parameter tables and knob maps of the delay, the tape echo and the bouncing delay.

// Parameter tables and knob maps of the circuit-modelled tape echo, the gliding and resonant delays and the filtered digital delay.

constexpr ModelRow rows[] = {
    // The delay, the tape echo and the bouncing delay.
    {.index = 0, .className = "Delay", .typeName = "Delay"},
    {.index = 19, .className = "TapeEcho", .typeName = "TapeEcho"},
    {.index = 42, .className = "TamberDelay", .typeName = "Bounce Way"},
    // The circuit-modelled tape echo, the gliding and resonant delays and the filtered digital delay.
    {.index = 88, .className = "EpTapeEcho", .typeName = "EpTapeEcho"},
    {.index = 32, .className = "VarroDelay", .typeName = "Vedad Udaru"},
    {.index = 56, .className = "HaldenYearnal", .typeName = "Yearnal"},
    {.index = 64, .className = "TyranReplica", .typeName = "Replica"},
};
} // namespace

std::span<const ModelRow> Catalogue::delayEffects()
{
    return rows;
}

} // namespace Models
