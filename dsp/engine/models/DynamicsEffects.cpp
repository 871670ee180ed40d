// The compressors, limiters, gates, the de-esser, the noise filter and the volume.
#include "dsp/effects/dynamics/NoiseFilterKernel.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

namespace Models
{
namespace
{
using namespace Catalogue::RowFormats;

// Parameter tables and knob maps of the dynamics effects.
// id, name, format, display kind, engine curve, switch, default, display range, engine range

// Effect 10: the dynamic hiss filter.
constexpr ParameterRow noiseFilterParameters[] = {
    {0, "Depth", knob, kindLinear, kindLinear, false, 2, 0, 10, 0, 1},
    {1, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<NoiseFilterKernel> noiseFilterKnobs[] = {{0, &NoiseFilterKernel::setDepth}};
constexpr KernelRecipe<NoiseFilterKernel> noiseFilter{.knobs = noiseFilterKnobs};

constexpr ModelRow rows[] = {
    {.index = 10,
     .className = "NoiseFilter",
     .typeName = "NoiseFilter",
     .parameters = noiseFilterParameters,
     .bypassId = 1,
     .make = &kernelModel<NoiseFilterKernel, noiseFilter>},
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
