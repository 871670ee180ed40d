// The modulation effects.
#include "dsp/effects/modulation/DunmoreShapeShifterKernel.h"
#include "dsp/effects/modulation/ElectricFlangerKernel.h"
#include "dsp/effects/modulation/FlangerDoublerKernel.h"
#include "dsp/effects/modulation/VarroXChorusKernel.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

namespace Models
{
namespace
{
// Parameter tables and knob maps of the chorus, the flangers and the swell flanger.

// Parameter tables and knob maps of the electric flanger, the flanger doubler, the stereo chorus and the
// shape shifter. id, name, format, display kind, engine curve, switch, default, display range, engine range
constexpr const char* modulationKnob = "%02.1f";
constexpr const char* modulationSwitch = "%01.0f";

// Effect 60: a bucket-brigade flanger whose rate may follow the tempo (the note list runs from long to
// short).
constexpr ParameterRow electricFlangerParameters[] = {
    {0, "Rate", modulationKnob, kindLinear, kindLinear, false, 1.09375f, 0, 10, 0, 1},
    {1, "Range", modulationKnob, kindLinear, kindLinear, false, 4.53125f, 0, 10, 0, 1},
    {2, "Color", modulationKnob, kindLinear, kindLinear, false, 6.25f, 0, 10, 0, 1},
    {3, "Manual", modulationSwitch, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {4, "BpmDivisions", nullptr, kindDivisionDescending, kindLinear, false, 4, 0, 12, 0, 1},
    {5, "BpmSync", modulationSwitch, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {6, "Bypass", modulationSwitch, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<ElectricFlangerKernel> electricFlangerKnobs[] = {
    {0, &ElectricFlangerKernel::setRate},
    {1, &ElectricFlangerKernel::setRange},
    {2, &ElectricFlangerKernel::setColor},
    {3, &ElectricFlangerKernel::setManual, Applied::flag},
    {5, &ElectricFlangerKernel::setBpmSync, Applied::flagThenTempo},
};
constexpr KernelRecipe<ElectricFlangerKernel> electricFlanger{.knobs = electricFlangerKnobs};
// The note value is heard only while the tempo sets the rate.
constexpr KnobCondition electricFlangerConditions[] = {{4, 5, 1.0f}};

// Effect 72: a bucket-brigade delay that flanges in its short range and doubles in its long one. There
// is no id 5.
constexpr ParameterRow flangerDoublerParameters[] = {
    {0, "Delay", modulationKnob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {1, "Width", modulationKnob, kindLinear, kindLinear, false, 3, 0, 10, 0, 1},
    {2, "Speed", modulationKnob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {3, "Mix", modulationKnob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {4, "Feedback", modulationKnob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {6, "Mode", modulationSwitch, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {7, "Bypass", modulationSwitch, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<FlangerDoublerKernel> flangerDoublerKnobs[] = {
    {0, &FlangerDoublerKernel::setDelay},    {1, &FlangerDoublerKernel::setWidth},
    {2, &FlangerDoublerKernel::setSpeed},    {3, &FlangerDoublerKernel::setMix},
    {4, &FlangerDoublerKernel::setFeedback}, {6, &FlangerDoublerKernel::setMode, Applied::flag},
};
constexpr KernelRecipe<FlangerDoublerKernel> flangerDoubler{.knobs = flangerDoublerKnobs};

// Effect 31: a single-voice chorus with bass and treble boosts on its delayed voice.
constexpr ParameterRow xChorusParameters[] = {
    {0, "Intensity", modulationKnob, kindLinear, kindLinear, false, 7, 0, 10, 0, 1},
    {1, "Width", modulationKnob, kindLinear, kindLinear, false, 7, 0, 10, 0, 1},
    {2, "Rate", modulationKnob, kindLinear, kindLinear, false, 4, 0, 10, 0, 1},
    {3, "Bass", modulationKnob, kindLinear, kindLinear, false, 4, 0, 10, 0, 1},
    {4, "Treble", modulationKnob, kindLinear, kindLinear, false, 4.5f, 0, 10, 0, 1},
    {5, "Bypass", modulationSwitch, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<VarroXChorusKernel> xChorusKnobs[] = {
    {0, &VarroXChorusKernel::setIntensity}, {1, &VarroXChorusKernel::setWidth},
    {2, &VarroXChorusKernel::setRate},      {3, &VarroXChorusKernel::setBass},
    {4, &VarroXChorusKernel::setTreble},
};
constexpr KernelRecipe<VarroXChorusKernel> xChorus{.knobs = xChorusKnobs};

// Effect 66: a tremolo whose rate follows the tempo by default, at an eighth note.
constexpr ParameterRow shapeShifterParameters[] = {
    {0, "Depth", modulationKnob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {1, "Shape", modulationKnob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {2, "Wave", modulationKnob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {3, "Rate", modulationKnob, kindLinear, kindLinear, false, 1.42116f, 0, 10, 0, 1},
    {4, "BpmDivisions", nullptr, kindDivisionAscending, kindLinear, false, 4, 0, 12, 0, 1},
    {5, "BpmSync", modulationSwitch, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {6, "Bypass", modulationSwitch, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<DunmoreShapeShifterKernel> shapeShifterKnobs[] = {
    {0, &DunmoreShapeShifterKernel::setDepth},
    {1, &DunmoreShapeShifterKernel::setShape},
    {2, &DunmoreShapeShifterKernel::setWave},
    {3, &DunmoreShapeShifterKernel::setRate},
    {5, &DunmoreShapeShifterKernel::setSync, Applied::flagThenTempo},
};
constexpr KernelRecipe<DunmoreShapeShifterKernel> shapeShifter{.knobs = shapeShifterKnobs};
// "Rate" is heard only while the tempo does not set the rate.
constexpr KnobCondition shapeShifterConditions[] = {{3, 5, 0.0f}};

// Parameter tables and knob maps of the phasers.

// Parameter tables and knob maps of the vibe, the tremolos and the swell.

constexpr ModelRow rows[] = {
    // The chorus, the flangers and the swell flanger.
    {.index = 6, .className = "Chorus", .typeName = "Chorus"},
    {.index = 7, .className = "Flanger", .typeName = "Flanger"},
    {.index = 41, .className = "XFlanger", .typeName = "X-Flanger"},
    {.index = 55, .className = "HaldenSwellan", .typeName = "Swellan"},
    // The electric flanger, the flanger doubler, the stereo chorus and the shape shifter.
    {.index = 60,
     .className = "ElectricFlanger",
     .typeName = "Electric Flanger",
     .parameters = electricFlangerParameters,
     .bypassId = 6,
     .conditions = electricFlangerConditions,
     .flags = {.tempoDivisionId = 4},
     .make = &kernelModel<ElectricFlangerKernel, electricFlanger>},
    {.index = 72,
     .className = "FlangerDoubler",
     .typeName = "Flanger Doubler",
     .parameters = flangerDoublerParameters,
     .bypassId = 7,
     .make = &kernelModel<FlangerDoublerKernel, flangerDoubler>},
    {.index = 31,
     .className = "VarroXChorus",
     .typeName = "X-Chorus",
     .parameters = xChorusParameters,
     .bypassId = 5,
     .make = &kernelModel<VarroXChorusKernel, xChorus>},
    {.index = 66,
     .className = "DunmoreShapeShifter",
     .typeName = "Shape Shifter",
     .parameters = shapeShifterParameters,
     .bypassId = 6,
     .conditions = shapeShifterConditions,
     .flags = {.tempoDivisionId = 4},
     .make = &kernelModel<DunmoreShapeShifterKernel, shapeShifter>},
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
