// The modulation effects.
#include "dsp/engine/models/Catalogue.h"

namespace Models
{
namespace
{
// Parameter tables and knob maps of the chorus, the flangers and the swell flanger.

// Parameter tables and knob maps of the electric flanger, the flanger doubler, the stereo chorus and the shape shifter.

// Parameter tables and knob maps of the phasers.

// Parameter tables and knob maps of the vibe, the tremolos and the swell.

constexpr ModelRow rows[] = {
    // The chorus, the flangers and the swell flanger.
    {.index = 6, .className = "Chorus", .typeName = "Chorus"},
    {.index = 7, .className = "Flanger", .typeName = "Flanger"},
    {.index = 41, .className = "XFlanger", .typeName = "X-Flanger"},
    {.index = 55, .className = "HaldenSwellan", .typeName = "Swellan"},
    // The electric flanger, the flanger doubler, the stereo chorus and the shape shifter.
    {.index = 60, .className = "ElectricFlanger", .typeName = "Electric Flanger"},
    {.index = 72, .className = "FlangerDoubler", .typeName = "Flanger Doubler"},
    {.index = 31, .className = "VarroXChorus", .typeName = "X-Chorus"},
    {.index = 66, .className = "DunmoreShapeShifter", .typeName = "Shape Shifter"},
    // The phasers.
    {.index = 8, .className = "Phaser", .typeName = "Phazer"},
    {.index = 62, .className = "Phazer10", .typeName = "Phazer10"},
    {.index = 20, .className = "CalderPhaser", .typeName = "CalderPhaser"},
    {.index = 77, .className = "FoxPhaser", .typeName = "FOX Phaser"},
    // The vibe, the tremolos and the swell.
    {.index = 38, .className = "UniVibe", .typeName = "UniV"},
    {.index = 87, .className = "OptoTremolo", .typeName = "OptoTremolo"},
    {.index = 44, .className = "TamberTremolo", .typeName = "Qui Vera"},
    {.index = 63, .className = "Swell", .typeName = "Swell"},
};
} // namespace

std::span<const ModelRow> Catalogue::modulationEffects()
{
    return rows;
}

} // namespace Models
