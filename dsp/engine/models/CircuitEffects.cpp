// The circuit-modelled pedals.
#include "dsp/effects/circuit/WendoDistKernel.h"
#include "dsp/effects/circuit/WendoOctaveKernel.h"
#include "dsp/effects/circuit/WendoOverdriveKernel.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

namespace Models
{
namespace
{
// Parameter tables and knob maps of the circuit-modelled pedals solved sample by sample.
// id, name, format, display kind, engine curve, switch, default, display range, engine range
constexpr const char* pedalKnob = "%02.1f";
constexpr const char* pedalSwitch = "%01.0f";

constexpr ParameterRow wendoOverdriveParameters[] = {
    {0, "Level", pedalKnob, kindLinear, kindLinear, false, 7, 0, 10, 0, 1},
    {1, "Drive", pedalKnob, kindLinear, kindLinear, false, 7, 0, 10, 0, 1},
    {2, "Bypass", pedalSwitch, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<WendoOverdriveKernel> wendoOverdriveKnobs[] = {
    {0, &WendoOverdriveKernel::setLevel},
    {1, &WendoOverdriveKernel::setDrive},
};
constexpr KernelRecipe<WendoOverdriveKernel> wendoOverdrive{.knobs = wendoOverdriveKnobs};

constexpr ParameterRow wendoDistParameters[] = {
    {0, "Tone", pedalKnob, kindLinear, kindLinear, false, 6, 0, 10, 0, 1},
    {1, "Dist", pedalKnob, kindLinear, kindLinear, false, 7, 0, 10, 0.01f, 1},
    {2, "Level", pedalKnob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {3, "Bypass", pedalSwitch, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<WendoDistKernel> wendoDistKnobs[] = {
    {0, &WendoDistKernel::setTone},
    {1, &WendoDistKernel::setDist},
    {2, &WendoDistKernel::setLevel},
};
constexpr KernelRecipe<WendoDistKernel> wendoDist{.knobs = wendoDistKnobs};

constexpr ParameterRow wendoOctaveParameters[] = {
    {0, "Volume", pedalKnob, kindLinear, kindLinear, false, 2, 0, 10, 0, 1},
    {1, "Tone", pedalKnob, kindLinear, kindLinear, false, 2.42f, 0, 10, 0, 1},
    {2, "Distortion", pedalKnob, kindLinear, kindLinear, false, 7, 0, 10, 0, 1},
    {3, "Octave-Up", pedalSwitch, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {4, "Fat", pedalSwitch, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {5, "Bypass", pedalSwitch, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
};
constexpr KnobOf<WendoOctaveKernel> wendoOctaveKnobs[] = {
    {0, &WendoOctaveKernel::setVolume},
    {1, &WendoOctaveKernel::setTone},
    {2, &WendoOctaveKernel::setDistortion},
    {3, &WendoOctaveKernel::setOctaveUp, Applied::flag},
    {4, &WendoOctaveKernel::setFat, Applied::flag},
};
constexpr KernelRecipe<WendoOctaveKernel> wendoOctave{.knobs = wendoOctaveKnobs};

// Parameter tables and knob maps of the port-solved stomps.

constexpr ModelRow rows[] = {
    // Circuit-modelled pedals solved sample by sample.
    {.index = 81,
     .className = "WendoOverdrive",
     .typeName = "Wendo Overdrive",
     .parameters = wendoOverdriveParameters,
     .bypassId = 2,
     .make = &kernelModel<WendoOverdriveKernel, wendoOverdrive>},
    {.index = 80,
     .className = "WendoDist",
     .typeName = "Wendo Dist",
     .parameters = wendoDistParameters,
     .bypassId = 3,
     .make = &kernelModel<WendoDistKernel, wendoDist>},
    {.index = 83,
     .className = "WendoOctave",
     .typeName = "Wendo Octave",
     .parameters = wendoOctaveParameters,
     .bypassId = 5,
     .make = &kernelModel<WendoOctaveKernel, wendoOctave>},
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
