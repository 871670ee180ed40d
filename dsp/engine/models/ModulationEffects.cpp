// The modulation effects.
#include "dsp/effects/modulation/CalderPhaserKernel.h"
#include "dsp/effects/modulation/ChorusKernel.h"
#include "dsp/effects/modulation/DunmoreShapeShifterKernel.h"
#include "dsp/effects/modulation/ElectricFlangerKernel.h"
#include "dsp/effects/modulation/FlangerDoublerKernel.h"
#include "dsp/effects/modulation/FlangerKernel.h"
#include "dsp/effects/modulation/FoxPhaserKernel.h"
#include "dsp/effects/modulation/OptoTremoloKernel.h"
#include "dsp/effects/modulation/PhaserKernel.h"
#include "dsp/effects/modulation/Phazer10Kernel.h"
#include "dsp/effects/modulation/SwellKernel.h"
#include "dsp/effects/modulation/TamberTremoloKernel.h"
#include "dsp/effects/modulation/UniVibeKernel.h"
#include "dsp/effects/modulation/VarroXChorusKernel.h"
#include "dsp/effects/modulation/XFlangerKernel.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

namespace Models
{
namespace
{
using namespace Catalogue::RowFormats;

// Parameter tables and knob maps of the chorus, the flangers and the swell flanger.
// id, name, format, display kind, engine curve, switch, default, display range, engine range

// Effect 6: one line swept between 12 and 20 ms.
constexpr ParameterRow chorusParameters[] = {
    {0, "Level", knob, kindLinear, kindLinear, false, 10, 0, 10, 0, 1},
    {1, "Depth", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {2, "Rate", knob, kindLinear, kindLinear, false, 3, 0, 10, 0, 1},
    {3, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<ChorusKernel> chorusKnobs[] = {
    {0, &ChorusKernel::setMix},
    {1, &ChorusKernel::setDepth},
    {2, &ChorusKernel::setRate},
};
constexpr KernelRecipe<ChorusKernel> chorus{.knobs = chorusKnobs};

// Effect 7: 0.9 to 1.8 ms with feedback, free or one LFO cycle per note value.
constexpr ParameterRow flangerParameters[] = {
    {0, "Level", knob, kindLinear, kindLinear, false, 10, 0, 10, 0, 1},
    {1, "Depth", knob, kindLinear, kindLinear, false, 6, 0, 10, 0, 1},
    {2, "Rate", knob, kindLinear, kindLinear, false, 3, 0, 10, 0, 1},
    {3, "Feedback", knob, kindLinear, kindLinear, false, 7.5f, 0, 10, -1, 1},
    {4, "BpmDivisions", nullptr, kindDivisionAscending, kindLinear, false, 5, 0, 12, 0, 1},
    {5, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {6, "BpmSync", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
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
    {0, "Manual", knob, kindLinear, kindLinear, false, 3.3f, 0, 10, 0, 1},
    {1, "Width", knob, kindLinear, kindLinear, false, 6, 0, 10, 0, 1},
    {2, "Speed", knob, kindLinear, kindLinear, false, 2.6f, 0, 10, 0, 1},
    {3, "Regen", knob, kindLinear, kindLinear, false, 3.2f, 0, 10, 0, 1},
    {4, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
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
    {0, "Depth", knob, kindLinear, kindLinear, false, 6, 0, 10, 0, 1},
    {1, "Rate", knob, kindLinear, kindLinear, false, 2, 0, 10, 0, 1},
    {2, "BpmDivisions", nullptr, kindDivisionAscending, kindLinear, false, 5, 0, 12, 0, 1},
    {4, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {3, "BpmSync", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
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

// Effect 60: a bucket-brigade flanger whose rate may follow the tempo (the note list runs from long to
// short).
constexpr ParameterRow electricFlangerParameters[] = {
    {0, "Rate", knob, kindLinear, kindLinear, false, 1.09375f, 0, 10, 0, 1},
    {1, "Range", knob, kindLinear, kindLinear, false, 4.53125f, 0, 10, 0, 1},
    {2, "Color", knob, kindLinear, kindLinear, false, 6.25f, 0, 10, 0, 1},
    {3, "Manual", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {4, "BpmDivisions", nullptr, kindDivisionDescending, kindLinear, false, 4, 0, 12, 0, 1},
    {5, "BpmSync", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {6, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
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
    {0, "Delay", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {1, "Width", knob, kindLinear, kindLinear, false, 3, 0, 10, 0, 1},
    {2, "Speed", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {3, "Mix", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {4, "Feedback", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {6, "Mode", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {7, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<FlangerDoublerKernel> flangerDoublerKnobs[] = {
    {0, &FlangerDoublerKernel::setDelay},    {1, &FlangerDoublerKernel::setWidth},
    {2, &FlangerDoublerKernel::setSpeed},    {3, &FlangerDoublerKernel::setMix},
    {4, &FlangerDoublerKernel::setFeedback}, {6, &FlangerDoublerKernel::setMode, Applied::flag},
};
constexpr KernelRecipe<FlangerDoublerKernel> flangerDoubler{.knobs = flangerDoublerKnobs};

// Effect 31: a single-voice chorus with bass and treble boosts on its delayed voice.
constexpr ParameterRow xChorusParameters[] = {
    {0, "Intensity", knob, kindLinear, kindLinear, false, 7, 0, 10, 0, 1},
    {1, "Width", knob, kindLinear, kindLinear, false, 7, 0, 10, 0, 1},
    {2, "Rate", knob, kindLinear, kindLinear, false, 4, 0, 10, 0, 1},
    {3, "Bass", knob, kindLinear, kindLinear, false, 4, 0, 10, 0, 1},
    {4, "Treble", knob, kindLinear, kindLinear, false, 4.5f, 0, 10, 0, 1},
    {5, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<VarroXChorusKernel> xChorusKnobs[] = {
    {0, &VarroXChorusKernel::setIntensity}, {1, &VarroXChorusKernel::setWidth},
    {2, &VarroXChorusKernel::setRate},      {3, &VarroXChorusKernel::setBass},
    {4, &VarroXChorusKernel::setTreble},
};
constexpr KernelRecipe<VarroXChorusKernel> xChorus{.knobs = xChorusKnobs};

// Effect 66: a tremolo whose rate follows the tempo by default, at an eighth note.
constexpr ParameterRow shapeShifterParameters[] = {
    {0, "Depth", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {1, "Shape", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {2, "Wave", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {3, "Rate", knob, kindLinear, kindLinear, false, 1.42116f, 0, 10, 0, 1},
    {4, "BpmDivisions", nullptr, kindDivisionAscending, kindLinear, false, 4, 0, 12, 0, 1},
    {5, "BpmSync", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {6, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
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

// Effect 8: four stages swept by a raised cosine, free or one cycle per synced note; "BpmDivisions" is
// heard with the sync on.
constexpr ParameterRow phaserParameters[] = {
    {0, "Speed", knob, kindLinear, kindLinear, false, 3.2f, 0, 10, 0, 1},
    {1, "BpmDivisions", nullptr, kindDivisionAscending, kindLinear, false, 2, 0, 12, 0, 1},
    {2, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {3, "BpmSync", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
};
constexpr KnobOf<PhaserKernel> modulationKnobs[] = {
    {0, &PhaserKernel::setSpeed},
    {3, &PhaserKernel::setBpmSync, Applied::flagThenTempo},
};
constexpr KnobCondition phaserConditions[] = {{.id = 1, .whileId = 3, .whilePosition = 1.0f}};
constexpr KernelRecipe<PhaserKernel> phaser{.knobs = modulationKnobs};

// Effect 20: four stages with feedback, swept by a triangle through a placeable range; its meter is the LFO.
constexpr ParameterRow calderPhaserParameters[] = {
    {0, "Intensity", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {1, "Freq Range", knob, kindLinear, kindLinear, false, 1.5f, 0, 10, 0, 1},
    {2, "Speed Dial", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {3, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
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
    {0, "Intensity", whole, kindLinear, kindLinear, false, 2, 1, 4, 0, 1},
    {1, "Speed", knob, kindLinear, kindLinear, false, 0.15625f, 0, 10, 0, 1},
    {2, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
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
    {2, "Pedal", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {5, "Range", whole, kindPlain, kindPlain, false, 0, 0, 3, 0, 3},
    {4, "Mode", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {0, "Feedback", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {3, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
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

// Effect 38: "Mode" 0 is chorus, 1 vibrato; it reaches the kernel's chorus switch inverted.
constexpr ParameterRow uniVibeParameters[] = {
    {0, "Rate", knob, kindLinear, kindLinear, false, 2.7f, 0, 10, 0, 1},
    {1, "Intensity", knob, kindLinear, kindLinear, false, 3.3f, 0, 10, 0, 1},
    {2, "Volume", knob, kindLinear, kindLinear, false, 7.8f, 0, 10, 0, 1},
    {3, "Mode", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {4, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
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
    {1, "Depth", knob, kindLinear, kindLinear, false, 7.890625f, 1, 10, 0, 1},
    {2, "BpmSync", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {3, "BpmMeter", nullptr, kindDivisionAscending, kindLinear, false, 4, 0, 12, 0, 1},
    {4, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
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
    {1, "Depth", knob, kindLinear, kindLinear, false, 8.4f, 0, 10, 0, 1},
    {2, "Shape", knob, kindLinear, kindLinear, false, 1.5f, 0, 10, 0, 1},
    {3, "BpmSync", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {4, "BpmDivisions", nullptr, kindDivisionAscending, kindLinear, false, 4, 0, 12, 0, 1},
    {5, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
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
    {0, "Depth", knob, kindLinear, kindLinear, false, -90, 0, -90, 0, -90},
    {1, "Time", "%1.0f", kindLinear, kindLinear, false, 545.8228f, 10, 3000, 10, 3000},
    {2, "Sensitivity", knob, kindLinear, kindLinear, false, 8.359375f, 0, 10, -12, -50},
    {3, "BpmDivisions", nullptr, kindDivisionAscending, kindLinear, false, 4, 0, 12, 0, 1},
    {4, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {5, "BpmSync", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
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
