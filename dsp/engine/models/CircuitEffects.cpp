// The circuit-modelled pedals.
#include "dsp/effects/circuit/MarlowGuvnorStomp.h"
#include "dsp/effects/circuit/PowerGridKernel.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

namespace Models
{
namespace
{
// Parameter tables and knob maps of the circuit-modelled pedals solved sample by sample.

// Parameter tables and knob maps of the port-solved stomps.

constexpr const char* knob = "%02.1f";
constexpr const char* whole = "%01.0f";

// Effect 89: the drive with diode clipping and a three-band tone network; every knob 0..1, default 0.5.
// id, name, format, display kind, engine curve, switch, default, display range, engine range
constexpr ParameterRow guvnorParameters[] = {
    {0, "Bass", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {1, "Middle", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {2, "Treble", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {3, "Gain", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {4, "Volume", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {5, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
using Guvnor = QN::ZRB::FX::VN3::MarlowGuvnor::Stomp;
constexpr KnobOf<Guvnor> guvnorKnobs[] = {
    {0, &Guvnor::setBass}, {1, &Guvnor::setMiddle}, {2, &Guvnor::setTreble},
    {3, &Guvnor::setGain}, {4, &Guvnor::setVolume},
};
// The pedal runs its network at the rig's rate whatever the oversampling setting.
constexpr KernelRecipe<Guvnor> guvnor{.knobs = guvnorKnobs, .followsOversampling = false};

// Effect 91: the five-stage overdrive with an active three-band tone network; declared with its
// bypass last although its id is 0.
constexpr ParameterRow powerGridParameters[] = {
    {1, "Volume", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {3, "Gain", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {4, "Bass", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {2, "Mid", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {5, "Treble", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {0, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
using PowerGrid = QN::ZRB::FX::VN3::PowerGridKernel;
constexpr KnobOf<PowerGrid> powerGridKnobs[] = {
    {1, &PowerGrid::setVolume}, {3, &PowerGrid::setGain},   {4, &PowerGrid::setBass},
    {2, &PowerGrid::setMid},    {5, &PowerGrid::setTreble},
};
constexpr KernelRecipe<PowerGrid> powerGrid{.knobs = powerGridKnobs};

constexpr ModelRow rows[] = {
    // Circuit-modelled pedals solved sample by sample.
    {.index = 81, .className = "WendoOverdrive", .typeName = "Wendo Overdrive"},
    {.index = 80, .className = "WendoDist", .typeName = "Wendo Dist"},
    {.index = 83, .className = "WendoOctave", .typeName = "Wendo Octave"},
    {.index = 28, .className = "VarroDistWah", .typeName = "DistWah", .flags = {.tiltSwitchId = 4}},
    {.index = 65, .className = "WendlowPinnacleRuduri", .typeName = "Pinnacle Ruduri"},
    // Port-solved stomps.
    {.index = 89,
     .className = "Guvnor",
     .typeName = "Ambass'dor",
     .parameters = guvnorParameters,
     .bypassId = 5,
     .make = &kernelModel<Guvnor, guvnor>},
    {.index = 91,
     .className = "PowerGrid",
     .typeName = "Power Grid",
     .parameters = powerGridParameters,
     .bypassId = 0,
     .make = &kernelModel<PowerGrid, powerGrid>},
    {.index = 82, .className = "TubeDriver", .typeName = "Tube Overdrive"},
};
} // namespace

std::span<const ModelRow> Catalogue::circuitEffects()
{
    return rows;
}

} // namespace Models
