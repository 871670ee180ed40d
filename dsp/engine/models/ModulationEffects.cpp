// The modulation effects.
#include "dsp/effects/modulation/OptoTremoloKernel.h"
#include "dsp/effects/modulation/SwellKernel.h"
#include "dsp/effects/modulation/TamberTremoloKernel.h"
#include "dsp/effects/modulation/UniVibeKernel.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

namespace Models
{
namespace
{
// Parameter tables and knob maps of the chorus, the flangers and the swell flanger.

// Parameter tables and knob maps of the electric flanger, the flanger doubler, the stereo chorus and the shape shifter.

// Parameter tables and knob maps of the phasers.

// Parameter tables and knob maps of the vibe, the tremolos and the swell.
// id, name, format, display kind, engine curve, switch, default, display range, engine range
constexpr const char* tremoloKnob = "%02.1f";
constexpr const char* tremoloSwitch = "%01.0f";

// Effect 38: "Mode" 0 is chorus, 1 vibrato; it reaches the kernel's chorus switch inverted.
constexpr ParameterRow uniVibeParameters[] = {
    {0, "Rate", tremoloKnob, kindLinear, kindLinear, false, 2.7f, 0, 10, 0, 1},
    {1, "Intensity", tremoloKnob, kindLinear, kindLinear, false, 3.3f, 0, 10, 0, 1},
    {2, "Volume", tremoloKnob, kindLinear, kindLinear, false, 7.8f, 0, 10, 0, 1},
    {3, "Mode", tremoloSwitch, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {4, "Bypass", tremoloSwitch, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<UniVibeKernel> uniVibeKnobs[] = {
    {0, &UniVibeKernel::setRate},
    {1, &UniVibeKernel::setTargetGain},
    {2, &UniVibeKernel::setVolume},
    {3, &UniVibeKernel::setMode, Applied::flagUnlessOne},
};
constexpr const char* uniVibeModes[] = {"Cho", "Vib"};
constexpr ChoiceLabels uniVibeLabels[] = {{3, uniVibeModes}};
constexpr KernelRecipe<UniVibeKernel> uniVibe{.knobs = uniVibeKnobs};

// Effect 87: the optical tremolo runs one cycle per note while synced (the default), at "Rate" otherwise.
constexpr ParameterRow optoTremoloParameters[] = {
    {0, "Rate", "%1.0f", kindLinear, kindLinear, false, 7.609375f, 1, 10, 0, 1},
    {1, "Depth", tremoloKnob, kindLinear, kindLinear, false, 7.890625f, 1, 10, 0, 1},
    {2, "BpmSync", tremoloSwitch, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {3, "BpmMeter", nullptr, kindDivisionAscending, kindLinear, false, 4, 0, 12, 0, 1},
    {4, "Bypass", tremoloSwitch, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<OptoTremoloKernel> optoTremoloKnobs[] = {
    {0, &OptoTremoloKernel::setRate},
    {1, &OptoTremoloKernel::setDepth},
    {2, &OptoTremoloKernel::setBpmSync, Applied::flagThenTempo},
};
constexpr KnobCondition optoTremoloConditions[] = {{0, 2, 0.0f}};
constexpr KernelRecipe<OptoTremoloKernel> optoTremolo{.knobs = optoTremoloKnobs};

// Effect 44: "Shape" drives the sine into saturation; "Rate" shows 1..1000 and arrives as 0..1.
constexpr ParameterRow tamberTremoloParameters[] = {
    {0, "Rate", "%1.0f", kindLinear, kindLinear, false, 566.4f, 1, 1000, 0, 1},
    {1, "Depth", tremoloKnob, kindLinear, kindLinear, false, 8.4f, 0, 10, 0, 1},
    {2, "Shape", tremoloKnob, kindLinear, kindLinear, false, 1.5f, 0, 10, 0, 1},
    {3, "BpmSync", tremoloSwitch, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {4, "BpmDivisions", nullptr, kindDivisionAscending, kindLinear, false, 4, 0, 12, 0, 1},
    {5, "Bypass", tremoloSwitch, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<TamberTremoloKernel> tamberTremoloKnobs[] = {
    {0, &TamberTremoloKernel::setRate},
    {1, &TamberTremoloKernel::setDepth},
    {2, &TamberTremoloKernel::setShape},
    {3, &TamberTremoloKernel::setBpmSync, Applied::flagThenTempo},
};
constexpr KnobCondition tamberTremoloConditions[] = {{4, 3, 1.0f}};
constexpr KernelRecipe<TamberTremoloKernel> tamberTremolo{.knobs = tamberTremoloKnobs};

// Effect 63: the division and the rig tempo reach nothing; synced, the kernel times its swell from its
// own 100 BPM and dotted quarter note.
constexpr ParameterRow swellParameters[] = {
    {0, "Depth", tremoloKnob, kindLinear, kindLinear, false, -90, 0, -90, 0, -90},
    {1, "Time", "%1.0f", kindLinear, kindLinear, false, 545.8228f, 10, 3000, 10, 3000},
    {2, "Sensitivity", tremoloKnob, kindLinear, kindLinear, false, 8.359375f, 0, 10, -12, -50},
    {3, "BpmDivisions", nullptr, kindDivisionAscending, kindLinear, false, 4, 0, 12, 0, 1},
    {4, "Bypass", tremoloSwitch, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {5, "BpmSync", tremoloSwitch, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
};
constexpr KnobOf<SwellKernel> swellKnobs[] = {
    {0, &SwellKernel::setDepth},
    {1, &SwellKernel::setTime},
    {2, &SwellKernel::setSensitivity},
    {5, &SwellKernel::setBpmSync, Applied::flag},
};
constexpr int swellPlaceholders[] = {3};
constexpr KernelRecipe<SwellKernel> swell{.knobs = swellKnobs};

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
    {.index = 38,
     .className = "UniVibe",
     .typeName = "UniV",
     .parameters = uniVibeParameters,
     .bypassId = 4,
     .labels = uniVibeLabels,
     .make = &kernelModel<UniVibeKernel, uniVibe>},
    {.index = 87,
     .className = "OptoTremolo",
     .typeName = "OptoTremolo",
     .parameters = optoTremoloParameters,
     .bypassId = 4,
     .conditions = optoTremoloConditions,
     .flags = {.tempoDivisionId = 3},
     .make = &kernelModel<OptoTremoloKernel, optoTremolo>},
    {.index = 44,
     .className = "TamberTremolo",
     .typeName = "Qui Vera",
     .parameters = tamberTremoloParameters,
     .bypassId = 5,
     .conditions = tamberTremoloConditions,
     .flags = {.tempoDivisionId = 4},
     .make = &kernelModel<TamberTremoloKernel, tamberTremolo>},
    {.index = 63,
     .className = "Swell",
     .typeName = "Swell",
     .parameters = swellParameters,
     .bypassId = 4,
     .placeholders = swellPlaceholders,
     .make = &kernelModel<SwellKernel, swell>},
};
} // namespace

std::span<const ModelRow> Catalogue::modulationEffects()
{
    return rows;
}

} // namespace Models
