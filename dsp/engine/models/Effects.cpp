// The effects whose kind has no family of its own yet, and the empty effect.
#include "dsp/engine/ModelFactorySet.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/Empty.h"

namespace Models
{
namespace
{
constexpr ModelRow rows[] = {
    {.index = 4, .className = "Wah", .typeName = "Wah", .flags = {.tiltSwitchId = 2}},
    {.index = 5, .className = "EnvFilter", .typeName = "EnvFilter"},
    {.index = 9, .className = "Octaver", .typeName = "Octaver"},
    {.index = 10, .className = "NoiseFilter", .typeName = "NoiseFilter"},
    {.index = emptyEffectIndex,
     .className = "Empty",
     .typeName = Empty::typeName,
     .parameters = Empty::parameterTable,
     .bypassId = Empty::bypassId,
     .make = &Catalogue::ownModel<Empty>},
    {.index = 12, .className = "Compressor", .typeName = "Compressor"},
    {.index = 13, .className = "Limiter", .typeName = "Limiter"},
    {.index = 14, .className = "Reverb", .typeName = "Reverb"},
    {.index = 15, .className = "ParametricEQ", .typeName = "ParaEQ"},
    {.index = 16, .className = "GraphicEQ", .typeName = "GraphicEQ"},
    {.index = 21, .className = "CalderCompressor", .typeName = "CalderCompressor"},
    {.index = 22, .className = "Double", .typeName = "Double", .flags = {.heavyCpu = true}},
    {.index = 23, .className = "DeEsser", .typeName = "DeEsser", .flags = {.heavyCpu = true}},
    {.index = 24, .className = "Choir", .typeName = "Choir", .flags = {.heavyCpu = true}},
    {.index = 25, .className = "PitchFix", .typeName = "PitchFix", .flags = {.heavyCpu = true}},
    {.index = 26, .className = "Morph", .typeName = "Morph", .flags = {.heavyCpu = true}},
    {.index = 27, .className = "VarroGate", .typeName = "Gate"},
    {.index = 29, .className = "VarroOctoBlue", .typeName = "Octo Blue"},
    {.index = 37, .className = "Octavia", .typeName = "OctaV"},
    {.index = 39, .className = "Wah46", .typeName = "Wah 46", .flags = {.tiltSwitchId = 2}},
    {.index = 40, .className = "Whammy", .typeName = "Wharmonator", .flags = {.heavyCpu = true, .tiltSwitchId = 5}},
    {.index = 45, .className = "AcousticSimulator", .typeName = "Acoustic Sim"},
    {.index = 47, .className = "Acoustic12String", .typeName = "12 String"},
    {.index = 48, .className = "AcousticBassMaker", .typeName = "Bass Maker"},
    {.index = 49, .className = "AcousticBodyModeler", .typeName = "Body Modeler"},
    {.index = 50, .className = "AcousticCompressor", .typeName = "Compressor"},
    {.index = 51, .className = "AcousticGraphicEQ", .typeName = "GraphicEQ"},
    {.index = 52, .className = "AcousticParametricEQ", .typeName = "ParaEQ"},
    {.index = 54, .className = "HaldenHoldfast", .typeName = "Holdfast"},
    {.index = 57, .className = "HaldenWah", .typeName = "Wah", .flags = {.tiltSwitchId = 2}},
    {.index = 59, .className = "DComp", .typeName = "DComp"},
    {.index = 67, .className = "MorlandContourWah", .typeName = "Morland Contour Wah"},
    {.index = 68, .className = "SixBandEQ", .typeName = "6 Band EQ"},
    {.index = 69, .className = "PreEQ3", .typeName = "Pre EQ 3"},
    {.index = 70, .className = "KrastNoiseGate", .typeName = "Krast Noise Gate"},
    {.index = 71, .className = "KrastWah", .typeName = "Krast Wah"},
    {.index = 73, .className = "StarGate", .typeName = "Star Gate"},
    {.index = 76, .className = "SelkWah", .typeName = "Selk Wah"},
    {.index = 78, .className = "TobrinSelk30EQ", .typeName = "30"},
    {.index = 79, .className = "WendoWah", .typeName = "Wendo Wah"},
    {.index = 84, .className = "Volume", .typeName = "Volume"},
    {.index = 85, .className = "KVLOCT", .typeName = "KVL OCT"},
};
} // namespace

std::span<const ModelRow> Catalogue::effects()
{
    return rows;
}

} // namespace Models
