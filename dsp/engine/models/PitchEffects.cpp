// The pitch shifters, the harmoniser and the octavers.
#include "dsp/effects/pitch/KVLOCTKernel.h"
#include "dsp/effects/pitch/OctaverKernel.h"
#include "dsp/effects/pitch/OctaviaKernel.h"
#include "dsp/effects/pitch/PitchFxKernel.h"
#include "dsp/effects/pitch/PitchVoicesKernel.h"
#include "dsp/effects/pitch/VarroOctoBlueKernel.h"
#include "dsp/effects/pitch/WhammyKernel.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

namespace Models
{
namespace
{
using namespace Catalogue::RowFormats;

// Parameter tables and knob maps of the octavers.
// id, name, format, display kind, engine curve, switch, default, display range,
// engine range

constexpr ParameterRow octaverParameters[] = {
    {0, "Direct", knob, kindLinear, kindLinear, false, 10, 0, 10, 0, 1},
    {1, "Octave", knob, kindLinear, kindLinear, false, 10, 0, 10, 0, 1},
    {2, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
// The first number is a parameter id from the table above, not a position in this array, so the
// two must be renumbered together. The setter works on the engine range: Direct at 10 on 0..10 is
// 1 there. Bypass has no entry because the model row names it through bypassId instead.
constexpr KnobOf<OctaverKernel> octaverKnobs[] = {
    {0, &OctaverKernel::setDirect},
    {1, &OctaverKernel::setOctave},
};
// The recipe is a template argument of kernelModel in the row table at the end, so it has to stay
// a compile-time constant. Fields that are not named, here all but the knobs, keep their defaults.
constexpr KernelRecipe<OctaverKernel> octaver{.knobs = octaverKnobs};

// Defaults are written in display units, not engine units: Texture at 7 on 0..10 is 0.7 on the
// 0..1 engine range.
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

// Parameter tables and knob maps of the pitch engine's effects.
// id, name, format, display kind, engine curve, switch, default, display range, engine range

constexpr const char* percent = "%02.1f%%";
// Shared by two effects whose Scale displays differ: the pitch correction shows 1..8 and the choir
// 0..7, but both have the engine range 0..7, so entry 0 is the lowest setting in each. Reordering
// or resizing this list therefore changes both, and a default of 1 means "Chr" for the correction
// but "Maj" for the choir.
constexpr const char* scaleNames[] = {"Chr", "Maj", "Min", "Dor", "Phr", "Lyd", "Mix", "Loc"};
// Twelve names in semitone order from C, matching the Key range 0..11. The choir's Key does not
// use this list; its display kind is kindKeyNames.
constexpr const char* keyNames[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

// Effect 25: the correction's speed, scale and key; the meter shows the correction.
constexpr ParameterRow pitchFixParameters[] = {
    {0, "Mode", whole, kindLinear, kindLinear, false, 2, 1, 3, 0, 2},
    {1, "Scale", whole, kindLinear, kindLinear, false, 1, 1, 8, 0, 7},
    {2, "Key", whole, kindPlain, kindPlain, false, 0, 0, 11, 0, 11},
    {3, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
// All three are stepped choices, hence the truncated mode instead of a continuous value. Mode and
// Scale are shown from 1 but start at 0 on the engine range: the default Mode 2 becomes 1, the
// "Medium" entry, while Key is the same number on both ranges.
constexpr KnobOf<PitchFxKernel> pitchFixKnobs[] = {
    {0, &PitchFxKernel::setMode, Applied::truncated},
    {1, &PitchFxKernel::setScale, Applied::truncated},
    {2, &PitchFxKernel::setKey, Applied::truncated},
};
// The key is heard with a scale other than the chromatic (Scale display 2: major).
constexpr KnobCondition pitchFixConditions[] = {{2, 1, 1.0f / 7.0f}};
// Ordered by engine value 0..2, which is display 1..3.
constexpr const char* correctionModes[] = {"Soft", "Medium", "Hard"};
// Each pair joins a parameter id to its list of names; a list needs as many names as the parameter
// has steps, here 3, 8 and 12.
constexpr ChoiceLabels pitchFixLabels[] = {{0, correctionModes}, {1, scaleNames}, {2, keyNames}};
// The engine type is stated twice, here for the kernel and again as pitchType in the row's flags;
// keep the two equal when changing either.
constexpr KernelRecipe<PitchFxKernel> pitchFix{.numbers = {.type = PitchEngine::correction},
                                               .knobs = pitchFixKnobs};

// Effect 26: "X" shifts the formants -12..+12 semitones, "Y" the pitch in whole semitones.
constexpr ParameterRow morphParameters[] = {
    {0, "X", knob, kindLinear, kindLinear, false, 0.5f, 0, 1, 0, 1},
    {1, "Y", knob, kindLinear, kindLinear, false, 0, -12, 12, -12, 12},
    {2, "X Enable", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {3, "Y Enable", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {4, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
// X reaches the kernel as 0..1, so the conversion to formant semitones is not done by the table;
// its default 0.5 is the middle of the travel, which is no shift on a -12..+12 scale. Y has equal
// display and engine ranges, so its value is already in semitones.
constexpr KnobOf<PitchFxKernel> morphKnobs[] = {
    {0, &PitchFxKernel::setX},
    {1, &PitchFxKernel::setY},
};
// X Enable and Y Enable have no setter in the knob map and are listed here instead. Throughout
// these effects a parameter id appears in the knob map, in the placeholders or as the row's
// bypassId, so a new parameter needs a place in one of them.
constexpr int morphPlaceholders[] = {2, 3};
constexpr KernelRecipe<PitchFxKernel> morph{.numbers = {.type = PitchEngine::singleVoice},
                                            .knobs = morphKnobs};

// Effect 22: voices at -12, 0 and +12 semitones, each delayed; "Mode" chooses which sound.
constexpr ParameterRow doubleParameters[] = {
    {0, "Volume", knob, kindLinear, kindLinear, false, 10, 0, 10, 0, 1},
    {1, "Pan", knob, kindPan, kindLinear, false, 100, -100, 100, 0, 1},
    {2, "Delay", knob, kindLinear, kindLinear, false, 20, 0, 50, 0, 50},
    {3, "Mix", percent, kindLinear, kindLinear, false, 42, 0, 100, 0, 1},
    {4, "Mode", whole, kindPlain, kindPlain, false, 2, 0, 3, 0, 3},
    {5, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
// Delay keeps its display number, 20 staying 20, whereas Mix is scaled from percent to a fraction,
// 42 becoming 0.42. Pan's ends, -100 and 100, become 0 and 1, so the kernel does not see a signed
// position. Only Mode is a stepped choice and is truncated.
constexpr KnobOf<PitchVoicesKernel> doubleKnobs[] = {
    {0, &PitchVoicesKernel::setVolume},
    {1, &PitchVoicesKernel::setPan},
    {2, &PitchVoicesKernel::setDelay},
    {3, &PitchVoicesKernel::setMix},
    {4, &PitchVoicesKernel::setMode, Applied::truncated},
};
// The position in this list is the Mode value, so the default 2 shows "Unison".
constexpr const char* doubleModes[] = {"Group", "Lower", "Unison", "Higher"};
constexpr ChoiceLabels doubleLabels[] = {{4, doubleModes}};
constexpr KernelRecipe<PitchVoicesKernel> doubling{.numbers = {.type = PitchEngine::doubling},
                                                   .knobs = doubleKnobs};

// Effect 24: three voices at diatonic intervals of the played note in a key and scale.
constexpr const char* panFormat = "%1.0f";
// Key has no format string because its display kind supplies note names instead of a printed
// number. The intervals are signed and have equal display and engine ranges, so the defaults 2 and
// -3 keep their values and sign.
constexpr ParameterRow choirParameters[] = {
    {0, "Voice1 Vol", knob, kindLinear, kindLinear, false, 10, 0, 10, 0, 1},
    {1, "Voice2 Vol", knob, kindLinear, kindLinear, false, 10, 0, 10, 0, 1},
    {2, "Voice3 Vol", knob, kindLinear, kindLinear, false, 7, 0, 10, 0, 1},
    {3, "Voice1 Pan", panFormat, kindPan, kindLinear, false, 100, -100, 100, 0, 1},
    {4, "Voice2 Pan", panFormat, kindPan, kindLinear, false, 100, -100, 100, 0, 1},
    {5, "Voice3 Pan", panFormat, kindPan, kindLinear, false, 0, -100, 100, 0, 1},
    {6, "Key", nullptr, kindKeyNames, kindLinear, false, 0, 0, 11, 0, 11},
    {7, "Mix", percent, kindLinear, kindLinear, false, 25, 0, 100, 0, 1},
    {8, "Scale", whole, kindPlain, kindPlain, false, 1, 0, 7, 0, 7},
    {9, "Voice1 Enable", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {10, "Voice2 Enable", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {11, "Voice3 Enable", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {12, "Voice1 Interval", whole, kindPlain, kindPlain, false, 2, -7, 7, -7, 7},
    {13, "Voice2 Interval", whole, kindPlain, kindPlain, false, -3, -7, 7, -7, 7},
    {14, "Voice3 Interval", whole, kindPlain, kindPlain, false, 0, -7, 7, -7, 7},
    {15, "Voice Selector", whole, kindPlain, kindPlain, false, 0, 0, 3, 0, 3},
    {16, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
// The voice number is a template argument, which lets one setter per property serve three voices
// while each entry remains an ordinary member pointer. It counts from 0 while the parameter names
// count from 1: Voice1 is <0>. The enable switches use truncation too, so 0 and 1 pass through as
// they are.
constexpr KnobOf<PitchVoicesKernel> choirKnobs[] = {
    {0, &PitchVoicesKernel::setVoiceLevel<0>},
    {1, &PitchVoicesKernel::setVoiceLevel<1>},
    {2, &PitchVoicesKernel::setVoiceLevel<2>},
    {3, &PitchVoicesKernel::setVoicePan<0>},
    {4, &PitchVoicesKernel::setVoicePan<1>},
    {5, &PitchVoicesKernel::setVoicePan<2>},
    {6, &PitchVoicesKernel::setKey, Applied::truncated},
    {7, &PitchVoicesKernel::setMix},
    {8, &PitchVoicesKernel::setScale, Applied::truncated},
    {9, &PitchVoicesKernel::setVoiceEnabled<0>, Applied::truncated},
    {10, &PitchVoicesKernel::setVoiceEnabled<1>, Applied::truncated},
    {11, &PitchVoicesKernel::setVoiceEnabled<2>, Applied::truncated},
    {12, &PitchVoicesKernel::setVoiceInterval<0>, Applied::truncated},
    {13, &PitchVoicesKernel::setVoiceInterval<1>, Applied::truncated},
    {14, &PitchVoicesKernel::setVoiceInterval<2>, Applied::truncated},
};
// Voice Selector has no setter in the knob map, so moving it does not reach the kernel through
// that map.
constexpr int choirPlaceholders[] = {15};
// The third voice's volume, pan and interval are heard while it is on; it starts off.
constexpr KnobCondition choirConditions[] = {{2, 11, 1}, {5, 11, 1}, {14, 11, 1}};
// Only Scale needs a list: Key gets its names from its display kind, and the intervals are shown
// as numbers.
constexpr ChoiceLabels choirLabels[] = {{8, scaleNames}};
constexpr KernelRecipe<PitchVoicesKernel> choir{.numbers = {.type = PitchEngine::choir}, .knobs = choirKnobs};

// Effect 40: the pedal moves the shift between the two intervals of "Bend" or "Harm"; the "Mode" switch
// (0 bend, 1 harmony) names the mode, and setting either interval knob moves the switch to its mode, so
// a stored set of values always plays as it was set.
constexpr ParameterRow whammyParameters[] = {
    {0, "Pedal", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {1, "Bend", nullptr, kindIntervalNames, kindLinear, false, 0, 0, 4, 0, 4},
    {2, "Harm", nullptr, kindHarmonyNames, kindLinear, false, 5, 0, 10, 0, 10},
    {3, "Mode", knob, kindLinear, kindLinear, false, 1, 0, 1, 0, 1},
    {4, "Mode", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {5, "Tilt", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {6, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
// Two parameters are called "Mode"; only the switch, id 4, is mapped to setMode, while the knob,
// id 3, is a placeholder. Bend and Harm are truncated because they pick one of 5 and one of 11
// intervals.
constexpr KnobOf<WhammyKernel> whammyKnobs[] = {
    {0, &WhammyKernel::setPedal},
    {1, &WhammyKernel::setBend, Applied::truncated},
    {2, &WhammyKernel::setHarm, Applied::truncated},
    {4, &WhammyKernel::setMode, Applied::flag},
};
// Tilt, id 5, has no setter either, but the row's flags name it as tiltSwitchId, so its id must
// agree in both places.
constexpr int whammyPlaceholders[] = {3, 5};
// A bend is heard away from the heel (every bend starts at no shift); a harmony in harmony mode.
constexpr KnobCondition whammyConditions[] = {{1, 0, 1.0f}, {2, 4, 1.0f}};
// Read as knob, switch, value: moving Bend (1) puts switch 4 at 0, and moving Harm (2) puts it at
// 1. The element type is the one used for the conditions above, but the meaning differs: these
// entries set the switch, while conditions say when a knob is heard.
constexpr KnobCondition whammyModeKnobs[] = {{1, 4, 0.0f}, {2, 4, 1.0f}};
// The selecting knobs belong to the recipe, whereas the conditions are given to the model row.
constexpr KernelRecipe<WhammyKernel> whammy{.knobs = whammyKnobs, .selects = whammyModeKnobs};

// Each row joins a model's number and names to its tables and to a factory, kernelModel
// instantiated for one kernel and one recipe. Numbers rise but leave gaps, so a row's position is
// not its index. The bypassId, tiltSwitchId and pedalId values are parameter ids of the same row's
// table and must follow any renumbering there. PitchFxKernel and PitchVoicesKernel each serve two
// rows, told apart by their recipes, so a change to either kernel affects both effects.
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
     .parameters = doubleParameters,
     .bypassId = 5,
     .labels = doubleLabels,
     .flags = {.heavyCpu = true, .pitchType = PitchEngine::doubling, .restartable = true},
     .make = &kernelModel<PitchVoicesKernel, doubling>},
    {.index = 24,
     .className = "Choir",
     .typeName = "Choir",
     .parameters = choirParameters,
     .bypassId = 16,
     .placeholders = choirPlaceholders,
     .conditions = choirConditions,
     .labels = choirLabels,
     .flags = {.heavyCpu = true, .pitchType = PitchEngine::choir, .restartable = true},
     .make = &kernelModel<PitchVoicesKernel, choir>},
    {.index = 25,
     .className = "PitchFix",
     .typeName = "PitchFix",
     .parameters = pitchFixParameters,
     .bypassId = 3,
     .conditions = pitchFixConditions,
     .labels = pitchFixLabels,
     .flags = {.heavyCpu = true, .pitchType = PitchEngine::correction},
     .make = &kernelModel<PitchFxKernel, pitchFix>},
    {.index = 26,
     .className = "Morph",
     .typeName = "Morph",
     .parameters = morphParameters,
     .bypassId = 4,
     .placeholders = morphPlaceholders,
     .flags = {.heavyCpu = true, .pitchType = PitchEngine::singleVoice},
     .make = &kernelModel<PitchFxKernel, morph>},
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
     .parameters = whammyParameters,
     .bypassId = 6,
     .placeholders = whammyPlaceholders,
     .conditions = whammyConditions,
     .flags = {.heavyCpu = true, .tiltSwitchId = 5, .pedalId = 0, .pitchType = PitchEngine::singleVoice},
     .make = &kernelModel<WhammyKernel, whammy>},
    {.index = 85,
     .className = "KVLOCT",
     .typeName = "KVL OCT",
     .parameters = kvloctParameters,
     .bypassId = 3,
     .make = &kernelModel<KVLOCTKernel, kvloct>},
};
} // namespace

// Hands out a read-only view without copying. The rows have static storage and are built at
// compile time, so the span stays valid for the whole run and can be taken even during static
// initialisation.
std::span<const ModelRow> Catalogue::pitchEffects()
{
    // The span takes its length from the array, so adding a row needs no count to be updated here.
    return rows;
}

} // namespace Models
