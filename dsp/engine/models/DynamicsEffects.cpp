// The compressors, limiters, gates, the de-esser, the noise filter and the volume.
#include "dsp/engine/models/Catalogue.h"

namespace Models
{
namespace
{
constexpr ModelRow rows[] = {
    {.index = 10, .className = "NoiseFilter", .typeName = "NoiseFilter"},
    {.index = 12, .className = "Compressor", .typeName = "Compressor"},
    {.index = 13, .className = "Limiter", .typeName = "Limiter"},
    {.index = 21, .className = "CalderCompressor", .typeName = "CalderCompressor"},
    {.index = 23, .className = "DeEsser", .typeName = "DeEsser", .flags = {.heavyCpu = true}},
    {.index = 27, .className = "VarroGate", .typeName = "Gate"},
    {.index = 50, .className = "AcousticCompressor", .typeName = "Compressor"},
    {.index = 54, .className = "HaldenHoldfast", .typeName = "Holdfast"},
    {.index = 59, .className = "DComp", .typeName = "DComp"},
    {.index = 70, .className = "KrastNoiseGate", .typeName = "Krast Noise Gate"},
    {.index = 73, .className = "StarGate", .typeName = "Star Gate"},
    {.index = 84, .className = "Volume", .typeName = "Volume"},
};
} // namespace

std::span<const ModelRow> Catalogue::dynamicsEffects()
{
    return rows;
}

} // namespace Models
