// The circuit-modelled pedals.
#include "dsp/effects/circuit/MarlowGuvnorStomp.h"
#include "dsp/effects/circuit/PowerGridKernel.h"
#include "dsp/effects/circuit/TubeDriverKernel.h"
#include "dsp/effects/circuit/VarroDistWahKernel.h"
#include "dsp/effects/circuit/WendlowPinnacleRuduriKernel.h"
#include "dsp/effects/circuit/WendoDistKernel.h"
#include "dsp/effects/circuit/WendoOctaveKernel.h"
#include "dsp/effects/circuit/WendoOverdriveKernel.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

namespace Models
{
namespace
{
using namespace Catalogue::RowFormats;

// Parameter tables and knob maps of the circuit-modelled pedals solved sample by sample.
// id, name, format, display kind, engine curve, switch, default, display range, engine range

constexpr ParameterRow wendoOverdriveParameters[] = {
    {0, "Level", knob, kindLinear, kindLinear, false, 7, 0, 10, 0, 1},
    {1, "Drive", knob, kindLinear, kindLinear, false, 7, 0, 10, 0, 1},
    {2, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
// Each entry ties a parameter id to the kernel setter that receives its engine value; the default
// Level of 7 on 0..10 arrives as 0.7. Id 2, the bypass, has no entry here and is named by the
// bypassId of the model's row instead.
constexpr KnobOf<WendoOverdriveKernel> wendoOverdriveKnobs[] = {
    {0, &WendoOverdriveKernel::setLevel},
    {1, &WendoOverdriveKernel::setDrive},
};
// The recipe is constexpr because the model's row passes it to kernelModel as a template argument.
// It sets the knob map alone, so the remaining fields keep the defaults of KernelRecipe.
constexpr KernelRecipe<WendoOverdriveKernel> wendoOverdrive{.knobs = wendoOverdriveKnobs};

// "Dist" has an engine floor of 0.01, so display 0 reaches the kernel as 0.01 rather than zero,
// and the default 7 as 0.01 + 0.7 * 0.99 = 0.703.
constexpr ParameterRow wendoDistParameters[] = {
    {0, "Tone", knob, kindLinear, kindLinear, false, 6, 0, 10, 0, 1},
    {1, "Dist", knob, kindLinear, kindLinear, false, 7, 0, 10, 0.01f, 1},
    {2, "Level", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {3, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
// Ids have meaning only within one model: here 0 is Tone and 2 is Level, while the overdrive above
// uses 0 for Level. A map copied from another pedal must be renumbered to its own table.
constexpr KnobOf<WendoDistKernel> wendoDistKnobs[] = {
    {0, &WendoDistKernel::setTone},
    {1, &WendoDistKernel::setDist},
    {2, &WendoDistKernel::setLevel},
};
constexpr KernelRecipe<WendoDistKernel> wendoDist{.knobs = wendoDistKnobs};

// "Bypass" defaults to 0, so this pedal starts engaged, unlike the two above, whose bypass starts
// at 1. "Octave-Up" and "Fat" both start on.
constexpr ParameterRow wendoOctaveParameters[] = {
    {0, "Volume", knob, kindLinear, kindLinear, false, 2, 0, 10, 0, 1},
    {1, "Tone", knob, kindLinear, kindLinear, false, 2.42f, 0, 10, 0, 1},
    {2, "Distortion", knob, kindLinear, kindLinear, false, 7, 0, 10, 0, 1},
    {3, "Octave-Up", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {4, "Fat", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {5, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
};
constexpr KnobOf<WendoOctaveKernel> wendoOctaveKnobs[] = {
    {0, &WendoOctaveKernel::setVolume},
    {1, &WendoOctaveKernel::setTone},
    {2, &WendoOctaveKernel::setDistortion},
    {3, &WendoOctaveKernel::setOctaveUp, Applied::flag},
    {4, &WendoOctaveKernel::setFat, Applied::flag},
};
constexpr KernelRecipe<WendoOctaveKernel> wendoOctave{.knobs = wendoOctaveKnobs};

// Effect 28: a wah with a built-in distortion. "Pedal" shows 0..10 and reaches the kernel as the
// position 1..10; "Tilt" and "Mode" reach nothing; "Dist Bypass" at 1 turns the distortion on.
constexpr ParameterRow distWahParameters[] = {
    {0, "Pedal", knob, kindLinear, kindLinear, false, 4.5f, 0, 10, 1, 10},
    {1, "Gain", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {2, "Volume", knob, kindLinear, kindLinear, false, 6, 0, 10, 0, 1},
    {3, "Auto", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {4, "Tilt", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {5, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {6, "Dist Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {7, "Mode", nullptr, kindLinear, kindLinear, false, 1, 0, 1, 0, 1},
};
// "Auto" is declared as a 0..10 knob, not a switch, yet it is applied as a flag, so the kernel
// sees only off or on. The default "Pedal" of 4.5 arrives as 1 + 0.45 * 9 = 5.05. Id 6 is an
// ordinary entry of this map, separate from the model's own bypass, which is id 5.
constexpr KnobOf<VarroDistWahKernel> distWahKnobs[] = {
    {0, &VarroDistWahKernel::setPedal},
    {1, &VarroDistWahKernel::setGain},
    {2, &VarroDistWahKernel::setVolume},
    {3, &VarroDistWahKernel::setAutoSwitch, Applied::flag},
    {6, &VarroDistWahKernel::setDistortionOn, Applied::flag},
};
// Apart from the bypass, these are the ids that have no entry in distWahKnobs. Wiring one of them
// to the kernel means taking it off this list as well as adding its setter above.
constexpr int distWahPlaceholders[] = {4, 7};
constexpr KernelRecipe<VarroDistWahKernel> distWah{.knobs = distWahKnobs};

// Effect 65: a high-gain distortion with a Tone and Contour network; "Gain" reaches the kernel as
// 0..0.99 and the model starts engaged.
constexpr ParameterRow pinnacleParameters[] = {
    {0, "Gain", "%1.1f", kindLinear, kindLinear, false, 7.57f, 0, 10, 0, 0.99f},
    {1, "Volume", "%1.1f", kindLinear, kindLinear, false, 7, 0, 10, 0, 1},
    {2, "Tone", knob, kindLinear, kindLinear, false, 6.25f, 0, 10, 0, 1},
    {3, "Contour", knob, kindLinear, kindLinear, false, 0.625f, 0, 10, 0, 1},
    {4, "Mode", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {5, "Boost Active", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {6, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
};
constexpr KnobOf<WendlowPinnacleRuduriKernel> pinnacleKnobs[] = {
    {0, &WendlowPinnacleRuduriKernel::setGain},
    {1, &WendlowPinnacleRuduriKernel::setVolume},
    {2, &WendlowPinnacleRuduriKernel::setTone},
    {3, &WendlowPinnacleRuduriKernel::setContour},
    {4, &WendlowPinnacleRuduriKernel::setMode, Applied::flag},
    {5, &WendlowPinnacleRuduriKernel::setBoostActive, Applied::flag},
};
constexpr KernelRecipe<WendlowPinnacleRuduriKernel> pinnacle{.knobs = pinnacleKnobs};

// Parameter tables and knob maps of the port-solved stomps.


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
// All five knobs share one range and default, so a swapped id would still compile and give
// plausible values on the wrong control. Check each id against the table when editing.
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
// Entries are tied to parameters by id, not by position: they follow the table's order, so the ids
// run 1, 3, 4, 2, 5. Id 0 is the bypass here, where the other pedals of this family have a knob.
constexpr KnobOf<PowerGrid> powerGridKnobs[] = {
    {1, &PowerGrid::setVolume}, {3, &PowerGrid::setGain},   {4, &PowerGrid::setBass},
    {2, &PowerGrid::setMid},    {5, &PowerGrid::setTreble},
};
// Unlike the Guvnor's recipe, this one leaves followsOversampling at its default.
constexpr KernelRecipe<PowerGrid> powerGrid{.knobs = powerGridKnobs};

// Parameter tables and knob maps of the two-triode overdrive.
constexpr ParameterRow tubeDriverParameters[] = {
    {0, "Level", knob, kindLinear, kindLinear, false, 7, 0, 10, 0, 1},
    {1, "EQ Low", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {2, "EQ Hi", knob, kindLinear, kindLinear, false, 4.5f, 0, 10, 0, 1},
    {3, "Drive", knob, kindLinear, kindLinear, false, 6, 0, 10, 0, 1},
    {4, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
using TubeDriver = QN::ZRB::FX::VN3::TubeDriverKernel;
// The ids run in table order, with the two EQ bands between Level and Drive. The default "EQ Hi"
// of 4.5 arrives as 0.45, slightly below the 0.5 of "EQ Low".
constexpr KnobOf<TubeDriver> tubeDriverKnobs[] = {
    {0, &TubeDriver::setLevel},
    {1, &TubeDriver::setEqLow},
    {2, &TubeDriver::setEqHi},
    {3, &TubeDriver::setDrive},
};
constexpr KernelRecipe<TubeDriver> tubeDriver{.knobs = tubeDriverKnobs};

// Each row carries its own index, and the rows are not sorted by it (81, 80, 83, 28 and so on), so
// a position in this array must not be taken for a model index. The bypassId has to be the id of
// the "Bypass" row in the same table, which differs by pedal: 2 for the overdrive, 0 for the Power
// Grid. The make pointer pairs a kernel type with its own recipe, so a new pedal needs a table, a
// knob map, a recipe and a row.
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
    {.index = 28,
     .className = "VarroDistWah",
     .typeName = "DistWah",
     .parameters = distWahParameters,
     .bypassId = 5,
     .placeholders = distWahPlaceholders,
     .flags = {.tiltSwitchId = 4, .pedalId = 0},
     .make = &kernelModel<VarroDistWahKernel, distWah>},
    {.index = 65,
     .className = "WendlowPinnacleRuduri",
     .typeName = "Pinnacle Ruduri",
     .parameters = pinnacleParameters,
     .bypassId = 6,
     .make = &kernelModel<WendlowPinnacleRuduriKernel, pinnacle>},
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
    {.index = 82,
     .className = "TubeDriver",
     .typeName = "Tube Overdrive",
     .parameters = tubeDriverParameters,
     .bypassId = 4,
     .make = &kernelModel<TubeDriver, tubeDriver>},
};
} // namespace

std::span<const ModelRow> Catalogue::circuitEffects()
{
    // The span views the static array without copying it, so the rows and pointers to them stay
    // valid for the whole run. Its length comes from the array, so an added row is included
    // without a change here.
    return rows;
}

} // namespace Models
