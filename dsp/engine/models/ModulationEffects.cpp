// The modulation effects.
#include "dsp/effects/modulation/ChorusKernel.h"
#include "dsp/effects/modulation/FlangerKernel.h"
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

// Parameter tables and knob maps of the electric flanger, the flanger doubler, the stereo chorus and the
// shape shifter.

// Parameter tables and knob maps of the phasers.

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
