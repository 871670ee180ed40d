// The modulation effects.
#include "dsp/effects/modulation/CalderPhaserKernel.h"
#include "dsp/effects/modulation/FoxPhaserKernel.h"
#include "dsp/effects/modulation/PhaserKernel.h"
#include "dsp/effects/modulation/Phazer10Kernel.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

namespace Models
{
namespace
{
// Parameter tables and knob maps of the chorus, the flangers and the swell flanger.

// Parameter tables and knob maps of the electric flanger, the flanger doubler, the stereo chorus and the shape shifter.

// Parameter tables and knob maps of the phasers.
// id, name, format, display kind, engine curve, switch, default, display range, engine range
constexpr const char* phaserKnob = "%02.1f";
constexpr const char* phaserSwitch = "%01.0f";

// Effect 8: four stages swept by a raised cosine, free or one cycle per synced note; "BpmDivisions" is
// heard with the sync on.
constexpr ParameterRow phaserParameters[] = {
    {0, "Speed", phaserKnob, kindLinear, kindLinear, false, 3.2f, 0, 10, 0, 1},
    {1, "BpmDivisions", nullptr, kindDivisionAscending, kindLinear, false, 2, 0, 12, 0, 1},
    {2, "Bypass", phaserSwitch, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {3, "BpmSync", phaserSwitch, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
};
constexpr KnobOf<PhaserKernel> phaserKnobs[] = {
    {0, &PhaserKernel::setSpeed},
    {3, &PhaserKernel::setBpmSync, Applied::flagThenTempo},
};
constexpr KnobCondition phaserConditions[] = {{.id = 1, .whileId = 3, .whilePosition = 1.0f}};
constexpr KernelRecipe<PhaserKernel> phaser{.knobs = phaserKnobs};

// Effect 20: four stages with feedback, swept by a triangle through a placeable range; its meter is the LFO.
constexpr ParameterRow calderPhaserParameters[] = {
    {0, "Intensity", phaserKnob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {1, "Freq Range", phaserKnob, kindLinear, kindLinear, false, 1.5f, 0, 10, 0, 1},
    {2, "Speed Dial", phaserKnob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {3, "Bypass", phaserSwitch, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<CalderPhaserKernel> calderPhaserKnobs[] = {
    {0, &CalderPhaserKernel::setIntensity},
    {1, &CalderPhaserKernel::setFreqRange},
    {2, &CalderPhaserKernel::setSpeed},
};
constexpr KernelRecipe<CalderPhaserKernel> calderPhaser{.knobs = calderPhaserKnobs};

// Effect 62: four to six light-dependent stages lit by a relaxation oscillator; "Intensity" 1 to 4 picks
// the stages, the feedback and the light's range.
constexpr ParameterRow phazer10Parameters[] = {
    {0, "Intensity", phaserSwitch, kindLinear, kindLinear, false, 2, 1, 4, 0, 1},
    {1, "Speed", phaserKnob, kindLinear, kindLinear, false, 0.15625f, 0, 10, 0, 1},
    {2, "Bypass", phaserSwitch, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<Phazer10Kernel> phazer10Knobs[] = {
    {0, &Phazer10Kernel::setIntensity, Applied::tripledRounded},
    {1, &Phazer10Kernel::setSpeed},
};
constexpr KernelRecipe<Phazer10Kernel> phazer10{.knobs = phazer10Knobs};

// Effect 77: six transistor-set stages, swept by the pedal or by an LFO whose rate and depth the pedal
// sets. "Mode" (id 1) reaches the kernel only as manual (0) or the slowest LFO (1); "Range" and the two
// other "Mode" entries are shown but reach nothing. Declared in this order; it starts engaged.
constexpr ParameterRow foxPhaserParameters[] = {
    {2, "Pedal", phaserKnob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {5, "Range", phaserSwitch, kindPlain, kindPlain, false, 0, 0, 3, 0, 3},
    {4, "Mode", phaserSwitch, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {0, "Feedback", phaserKnob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {3, "Bypass", phaserSwitch, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {1, "Mode", nullptr, kindLinear, kindLinear, false, 0, 0, 1, 0, 1},
    {6, "Mode", nullptr, kindLinear, kindLinear, false, 0, 0, 1, 0, 1},
};
constexpr KnobOf<FoxPhaserKernel> foxPhaserKnobs[] = {
    {0, &FoxPhaserKernel::setFeedback},
    {1, &FoxPhaserKernel::setMode, Applied::truncated},
    {2, &FoxPhaserKernel::setPedal},
};
constexpr int foxPhaserPlaceholders[] = {4, 5, 6};
constexpr const char* foxPhaserRanges[] = {"1", "2", "3", "4"};
constexpr ChoiceLabels foxPhaserLabels[] = {{5, foxPhaserRanges}};
constexpr KernelRecipe<FoxPhaserKernel> foxPhaser{.knobs = foxPhaserKnobs};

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
    {.index = 8,
     .className = "Phaser",
     .typeName = "Phazer",
     .parameters = phaserParameters,
     .bypassId = 2,
     .conditions = phaserConditions,
     .flags = {.tempoDivisionId = 1, .restartable = true},
     .make = &kernelModel<PhaserKernel, phaser>},
    {.index = 62,
     .className = "Phazer10",
     .typeName = "Phazer10",
     .parameters = phazer10Parameters,
     .bypassId = 2,
     .make = &kernelModel<Phazer10Kernel, phazer10>},
    {.index = 20,
     .className = "CalderPhaser",
     .typeName = "CalderPhaser",
     .parameters = calderPhaserParameters,
     .bypassId = 3,
     .make = &kernelModel<CalderPhaserKernel, calderPhaser>},
    {.index = 77,
     .className = "FoxPhaser",
     .typeName = "FOX Phaser",
     .parameters = foxPhaserParameters,
     .bypassId = 3,
     .placeholders = foxPhaserPlaceholders,
     .labels = foxPhaserLabels,
     .flags = {.pedalId = 2},
     .make = &kernelModel<FoxPhaserKernel, foxPhaser>},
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
