// The pitch shifters, the harmoniser and the octavers.
#include "dsp/effects/pitch/KVLOCTKernel.h"
#include "dsp/effects/pitch/OctaverKernel.h"
#include "dsp/effects/pitch/OctaviaKernel.h"
#include "dsp/effects/pitch/VarroOctoBlueKernel.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

namespace Models {
namespace {
using namespace Catalogue::RowFormats;

// Parameter tables and knob maps of the octavers.
// id, name, format, display kind, engine curve, switch, default, display range,
// engine range

constexpr ParameterRow octaverParameters[] = {
    {0, "Direct", knob, kindLinear, kindLinear, false, 10, 0, 10, 0, 1},
    {1, "Octave", knob, kindLinear, kindLinear, false, 10, 0, 10, 0, 1},
    {2, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<OctaverKernel> octaverKnobs[] = {
    {0, &OctaverKernel::setDirect},
    {1, &OctaverKernel::setOctave},
};
constexpr KernelRecipe<OctaverKernel> octaver{.knobs = octaverKnobs};

constexpr ParameterRow kvloctParameters[] = {
    {0, "Texture", knob, kindLinear, kindLinear, false, 7, 0, 10, 0, 1},
    {1, "Blend", knob, kindLinear, kindLinear, false, 6, 0, 10, 0, 1},
    {2, "Volume", knob, kindLinear, kindLinear, false, 6, 0, 10, 0, 1},
    {3, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<KVLOCTKernel> kvloctKnobs[] = {
    {0, &KVLOCTKernel::setTexture},
    {1, &KVLOCTKernel::setBlend},
    {2, &KVLOCTKernel::setVolume},
};
constexpr KernelRecipe<KVLOCTKernel> kvloct{.knobs = kvloctKnobs};

constexpr ParameterRow octaviaParameters[] = {
    {0, "Drive", knob, kindLinear, kindLinear, false, 8.5f, 0, 10, 0, 1},
    {1, "Volume", knob, kindLinear, kindLinear, false, 3.4f, 0, 10, 0, 1},
    {2, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<OctaviaKernel> octaviaKnobs[] = {
    {0, &OctaviaKernel::setDrive},
    {1, &OctaviaKernel::setVolume},
};
constexpr KernelRecipe<OctaviaKernel> octavia{.knobs = octaviaKnobs};

constexpr ParameterRow octoBlueParameters[] = {
    {0, "Output", knob, kindLinear, kindLinear, false, 7, 0, 10, 0, 1},
    {1, "Blend", knob, kindLinear, kindLinear, false, 8, 0, 10, 0, 1},
    {2, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<VarroOctoBlueKernel> octoBlueKnobs[] = {
    {0, &VarroOctoBlueKernel::setOutput},
    {1, &VarroOctoBlueKernel::setBlend},
};
constexpr KernelRecipe<VarroOctoBlueKernel> octoBlue{.knobs = octoBlueKnobs};

constexpr ModelRow rows[] = {
    {.index = 9,
     .className = "Octaver",
     .typeName = "Octaver",
     .parameters = octaverParameters,
     .bypassId = 2,
     .make = &kernelModel<OctaverKernel, octaver>},
    {.index = 22,
     .className = "Double",
     .typeName = "Double",
     .flags = {.heavyCpu = true}},
    {.index = 24,
     .className = "Choir",
     .typeName = "Choir",
     .flags = {.heavyCpu = true}},
    {.index = 25,
     .className = "PitchFix",
     .typeName = "PitchFix",
     .flags = {.heavyCpu = true}},
    {.index = 26,
     .className = "Morph",
     .typeName = "Morph",
     .flags = {.heavyCpu = true}},
    {.index = 29,
     .className = "VarroOctoBlue",
     .typeName = "Octo Blue",
     .parameters = octoBlueParameters,
     .bypassId = 2,
     .make = &kernelModel<VarroOctoBlueKernel, octoBlue>},
    {.index = 37,
     .className = "Octavia",
     .typeName = "OctaV",
     .parameters = octaviaParameters,
     .bypassId = 2,
     .make = &kernelModel<OctaviaKernel, octavia>},
    {.index = 40,
     .className = "Whammy",
     .typeName = "Wharmonator",
     .flags = {.heavyCpu = true, .tiltSwitchId = 5}},
    {.index = 85,
     .className = "KVLOCT",
     .typeName = "KVL OCT",
     .parameters = kvloctParameters,
     .bypassId = 3,
     .make = &kernelModel<KVLOCTKernel, kvloct>},
};
} // namespace

std::span<const ModelRow> Catalogue::pitchEffects() { return rows; }

} // namespace Models
