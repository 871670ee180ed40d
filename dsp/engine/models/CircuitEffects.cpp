// The circuit-modelled pedals.
#include "dsp/engine/models/Catalogue.h"

namespace Models
{
namespace
{
// Parameter tables and knob maps of the circuit-modelled pedals solved sample by sample.

// Parameter tables and knob maps of the port-solved stomps.

constexpr ModelRow rows[] = {
    // Circuit-modelled pedals solved sample by sample.
    {.index = 81, .className = "WendoOverdrive", .typeName = "Wendo Overdrive"},
    {.index = 80, .className = "WendoDist", .typeName = "Wendo Dist"},
    {.index = 83, .className = "WendoOctave", .typeName = "Wendo Octave"},
    {.index = 28, .className = "VarroDistWah", .typeName = "DistWah", .flags = {.tiltSwitchId = 4}},
    {.index = 65, .className = "WendlowPinnacleRuduri", .typeName = "Pinnacle Ruduri"},
    // Port-solved stomps.
    {.index = 89, .className = "Guvnor", .typeName = "Ambass'dor"},
    {.index = 91, .className = "PowerGrid", .typeName = "Power Grid"},
    {.index = 82, .className = "TubeDriver", .typeName = "Tube Overdrive"},
};
} // namespace

std::span<const ModelRow> Catalogue::circuitEffects()
{
    return rows;
}

} // namespace Models
