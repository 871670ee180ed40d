// The modulation effects.
#include "dsp/effects/modulation/CalderPhaserKernel.h"
#include "dsp/effects/modulation/ChorusKernel.h"
#include "dsp/effects/modulation/FlangerKernel.h"
#include "dsp/effects/modulation/FoxPhaserKernel.h"
#include "dsp/effects/modulation/PhaserKernel.h"
#include "dsp/effects/modulation/Phazer10Kernel.h"
#include "dsp/effects/modulation/XFlangerKernel.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

namespace Models
{
namespace
{
// Parameter tables and knob maps of the chorus, the flangers and the swell flanger.
// id, name, format, display kind, engine curve, switch, default, display range, engine range
constexpr const char* modulationKnob = "%02.1f";
constexpr const char* modulationSwitch = "%01.0f";

// Effect 6: one line swept between 12 and 20 ms.
constexpr ParameterRow chorusParameters[] = {
    {0, "Level", modulationKnob, kindLinear, kindLinear, false, 10, 0, 10, 0, 1},
    {1, "Depth", modulationKnob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {2, "Rate", modulationKnob, kindLinear, kindLinear, false, 3, 0, 10, 0, 1},
    {3, "Bypass", modulationSwitch, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<ChorusKernel> chorusKnobs[] = {
    {0, &ChorusKernel::setMix},
    {1, &ChorusKernel::setDepth},
    {2, &ChorusKernel::setRate},
};
constexpr KernelRecipe<ChorusKernel> chorus{.knobs = chorusKnobs};

// Effect 7: 0.9 to 1.8 ms with feedback, free or one LFO cycle per note value.
constexpr ParameterRow flangerParameters[] = {
    {0, "Level", modulationKnob, kindLinear, kindLinear, false, 10, 0, 10, 0, 1},
    {1, "Depth", modulationKnob, kindLinear, kindLinear, false, 6, 0, 10, 0, 1},
    {2, "Rate", modulationKnob, kindLinear, kindLinear, false, 3, 0, 10, 0, 1},
    {3, "Feedback", modulationKnob, kindLinear, kindLinear, false, 7.5f, 0, 10, -1, 1},
    {4, "BpmDivisions", nullptr, kindDivisionAscending, kindLinear, false, 5, 0, 12, 0, 1},
    {5, "Bypass", modulationSwitch, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {6, "BpmSync", modulationSwitch, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
};
constexpr KnobOf<FlangerKernel> flangerKnobs[] = {
    {0, &FlangerKernel::setMix},
    {1, &FlangerKernel::setDepth},
    {2, &FlangerKernel::setRate},
    {3, &FlangerKernel::setFeedback},
    {6, &FlangerKernel::setBpmSync, Applied::flagThenTempo},
};
constexpr KnobCondition flangerConditions[] = {{.id = 4, .whileId = 6, .whilePosition = 1}};
constexpr KernelRecipe<FlangerKernel> flanger{.knobs = flangerKnobs};

// Effect 41: the bucket-brigade flanger with its manual position, width, speed and regeneration.
constexpr ParameterRow xFlangerParameters[] = {
    {0, "Manual", modulationKnob, kindLinear, kindLinear, false, 3.3f, 0, 10, 0, 1},
    {1, "Width", modulationKnob, kindLinear, kindLinear, false, 6, 0, 10, 0, 1},
    {2, "Speed", modulationKnob, kindLinear, kindLinear, false, 2.6f, 0, 10, 0, 1},
    {3, "Regen", modulationKnob, kindLinear, kindLinear, false, 3.2f, 0, 10, 0, 1},
    {4, "Bypass", modulationSwitch, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<XFlangerKernel> xFlangerKnobs[] = {
    {0, &XFlangerKernel::setManual},
    {1, &XFlangerKernel::setWidth},
    {2, &XFlangerKernel::setSpeed},
    {3, &XFlangerKernel::setRegeneration},
};
constexpr KernelRecipe<XFlangerKernel> xFlanger{.knobs = xFlangerKnobs};

// Effect 55: the same flanger with its manual position and regeneration fixed at 0.33, synced or free.
// Declared with the sync switch after the bypass.
constexpr ParameterRow swellanParameters[] = {
    {0, "Depth", modulationKnob, kindLinear, kindLinear, false, 6, 0, 10, 0, 1},
    {1, "Rate", modulationKnob, kindLinear, kindLinear, false, 2, 0, 10, 0, 1},
    {2, "BpmDivisions", nullptr, kindDivisionAscending, kindLinear, false, 5, 0, 12, 0, 1},
    {4, "Bypass", modulationSwitch, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {3, "BpmSync", modulationSwitch, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
};
constexpr KnobOf<XFlangerKernel> swellanKnobs[] = {
    {0, &XFlangerKernel::setWidth},
    {1, &XFlangerKernel::setSpeed},
    {3, &XFlangerKernel::setBpmSync, Applied::flagThenTempo},
};
constexpr KnobCondition swellanConditions[] = {{.id = 2, .whileId = 3, .whilePosition = 1}};
constexpr KernelRecipe<XFlangerKernel> swellan{.numbers = {.manual = 0.33f, .regeneration = 0.33f},
                                               .knobs = swellanKnobs};

// Parameter tables and knob maps of the electric flanger, the flanger doubler, the stereo chorus and the
// shape shifter.

// Parameter tables and knob maps of the phasers.

// Effect 8: four stages swept by a raised cosine, free or one cycle per synced note; "BpmDivisions" is
// heard with the sync on.
constexpr ParameterRow phaserParameters[] = {
    {0, "Speed", modulationKnob, kindLinear, kindLinear, false, 3.2f, 0, 10, 0, 1},
    {1, "BpmDivisions", nullptr, kindDivisionAscending, kindLinear, false, 2, 0, 12, 0, 1},
    {2, "Bypass", modulationSwitch, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {3, "BpmSync", modulationSwitch, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
};
constexpr KnobOf<PhaserKernel> modulationKnobs[] = {
    {0, &PhaserKernel::setSpeed},
    {3, &PhaserKernel::setBpmSync, Applied::flagThenTempo},
};
constexpr KnobCondition phaserConditions[] = {{.id = 1, .whileId = 3, .whilePosition = 1.0f}};
constexpr KernelRecipe<PhaserKernel> phaser{.knobs = modulationKnobs};

// Effect 20: four stages with feedback, swept by a triangle through a placeable range; its meter is the LFO.
constexpr ParameterRow calderPhaserParameters[] = {
    {0, "Intensity", modulationKnob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {1, "Freq Range", modulationKnob, kindLinear, kindLinear, false, 1.5f, 0, 10, 0, 1},
    {2, "Speed Dial", modulationKnob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {3, "Bypass", modulationSwitch, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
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
    {0, "Intensity", modulationSwitch, kindLinear, kindLinear, false, 2, 1, 4, 0, 1},
    {1, "Speed", modulationKnob, kindLinear, kindLinear, false, 0.15625f, 0, 10, 0, 1},
    {2, "Bypass", modulationSwitch, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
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
    {2, "Pedal", modulationKnob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {5, "Range", modulationSwitch, kindPlain, kindPlain, false, 0, 0, 3, 0, 3},
    {4, "Mode", modulationSwitch, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {0, "Feedback", modulationKnob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {3, "Bypass", modulationSwitch, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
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
    {.index = 6,
     .className = "Chorus",
     .typeName = "Chorus",
     .parameters = chorusParameters,
     .bypassId = 3,
     .flags = {.restartable = true},
     .make = &kernelModel<ChorusKernel, chorus>},
    {.index = 7,
     .className = "Flanger",
     .typeName = "Flanger",
     .parameters = flangerParameters,
     .bypassId = 5,
     .conditions = flangerConditions,
     .flags = {.tempoDivisionId = 4},
     .make = &kernelModel<FlangerKernel, flanger>},
    {.index = 41,
     .className = "XFlanger",
     .typeName = "X-Flanger",
     .parameters = xFlangerParameters,
     .bypassId = 4,
     .make = &kernelModel<XFlangerKernel, xFlanger>},
    {.index = 55,
     .className = "HaldenSwellan",
     .typeName = "Swellan",
     .parameters = swellanParameters,
     .bypassId = 4,
     .conditions = swellanConditions,
     .flags = {.tempoDivisionId = 2},
     .make = &kernelModel<XFlangerKernel, swellan>},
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
