// The amps assembled from the framework's preamp, tone-stack and power-amp stages.
#include "dsp/amps/british-crunch/HaldenTripleXenodeToneStack.h"
#include "dsp/amps/british-crunch/HaldenXenodeV2Amp.h"
#include "dsp/amps/framework/AmpStageChain.h"
#include "dsp/amps/framework/FlexiPowerAmpStage.h"
#include "dsp/amps/framework/FlexiToneStacks.h"
#include "dsp/amps/framework/StaticClipperPreAmps.h"
#include "dsp/amps/framework/TableWaveshaperPreAmps.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

namespace Models
{
namespace
{
using namespace Catalogue::RowFormats;

using namespace QN::ZRB::FX::VN3;
using Chain = AmpStageChain;


// The knob map most heads share: 0 gain, 1-4 the tone stack, 5 the spring, 6 the volume.
constexpr KnobOf<Chain> headKnobs[] = {
    {0, &Chain::setGain},     {1, &Chain::setBass},   {2, &Chain::setMid},    {3, &Chain::setTreble},
    {4, &Chain::setPresence}, {5, &Chain::setReverb}, {6, &Chain::setVolume},
};

// Amp 0: the clean American head with spring reverb and tremolo.
// id, name, format, display kind, engine curve, switch, default, display range, engine range
constexpr ParameterRow cleanParameters[] = {
    {0, "Volume", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {1, "Bass", knob, kindLinear, kindLinear, false, 8.2f, 0, 10, 0, 1},
    {2, "Mid", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {3, "Treble", knob, kindLinear, kindLinear, false, 6.1f, 0, 10, 0, 1},
    {4, "Presence", knob, kindLinear, kindLinear, false, 1.5f, 0, 10, 0, 1},
    {5, "Reverb", knob, kindLinear, kindLinear, false, 1, 0, 10, 0, 0.2f},
    {6, "Speed", knob, kindLinear, kindLinear, false, 4.8f, 0, 10, 0, 1},
    {7, "Depth", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {8, "knob8", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {9, "knob9", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {10, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {11, "CabModel", whole, kindPlain, kindLinear, false, 0, 0, 4, 0, 1},
    {12, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
// Id 0 is the volume on this head and ids 6 and 7 are the tremolo, so headKnobs cannot stand in:
// it would send "Volume" to setGain and "Speed" to setVolume. No knob here reaches setGain.
constexpr KnobOf<Chain> cleanKnobs[] = {
    {0, &Chain::setVolume},   {1, &Chain::setBass},   {2, &Chain::setMid},   {3, &Chain::setTreble},
    {4, &Chain::setPresence}, {5, &Chain::setReverb}, {6, &Chain::setSpeed}, {7, &Chain::setDepth},
};
// Id 10 is absent because it is the bypass, which the model row names itself.
constexpr int cleanPlaceholders[] = {8, 9, 11, 12};
// The position is compared on the engine range, so 1.0 means Depth at display 10. At the default
// Depth of 0 the condition does not hold.
constexpr KnobCondition cleanConditions[] = {{.id = 6, .whileId = 7, .whilePosition = 1.0f}}; // speed at full depth
// The chain is one class for all these heads; what differs is the function in "stages",
// instantiated for a preamp, a tone stack and a power amp. Here the power amp comes from another
// circuit than the first two. The tremolo flag belongs with the Speed and Depth knobs of the map,
// and this is the one chain recipe that sets an output factor.
constexpr KernelRecipe<Chain> clean{
    .numbers = {.stages = &makeAmpStages<CalderVardenReverb65::PreAmp, CalderVardenReverb65::ToneEq,
                                         CalderCorvane50W::PowerAmp>,
                .tremolo = true,
                .outputFactor = 1.41f},
    .knobs = cleanKnobs};

// Amp 1: a British chime head; its preamp gain and the tone stack's mid stay at the stages' own values.
constexpr ParameterRow crunchParameters[] = {
    {0, "Volume", knob, kindLinear, kindLinear, false, 8, 0, 10, 0, 1},
    {1, "Bass", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {2, "Treble", knob, kindLinear, kindLinear, false, 10, 0, 10, 0, 1},
    {3, "Tone", knob, kindLinear, kindLinear, false, 2.9f, 0, 10, 0, 1},
    {4, "Reverb", knob, kindLinear, kindLinear, false, 0.4f, 0, 10, 0, 0.2f},
    {5, "knob5", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {6, "knob6", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {7, "knob7", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {8, "knob8", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {9, "knob9", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {10, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {11, "CabModel", whole, kindPlain, kindLinear, false, 1, 0, 4, 0, 1},
    {12, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
// Ids 2 to 4 differ from headKnobs: treble sits where the others have mid, and "Tone" drives the
// presence input. Reverb has the narrow engine range 0 to 0.2, so its default 0.4 arrives as
// 0.008.
constexpr KnobOf<Chain> crunchKnobs[] = {
    {0, &Chain::setVolume},   {1, &Chain::setBass},   {2, &Chain::setTreble},
    {3, &Chain::setPresence}, {4, &Chain::setReverb},
};
// Ids 5 to 9 are unused knob positions that keep their table rows, so bypass, cab and mic have the
// same ids 10 to 12 as on amps 0, 2 and 3.
constexpr int crunchPlaceholders[] = {5, 6, 7, 8, 9, 11, 12};
// The tremolo flag and output factor are left at the recipe's defaults, and the map has no speed
// or depth entry.
constexpr KernelRecipe<Chain> crunch{
    .numbers = {.stages = &makeAmpStages<CordaAC30::PreAmp, CordaAC30::ToneEq, CordaAC30::PowerAmp>},
    .knobs = crunchKnobs};

// Amp 2: a British lead head, preamp, tone stack and power amp of one circuit.
constexpr ParameterRow leadParameters[] = {
    {0, "Gain", knob, kindLinear, kindLinear, false, 8.5f, 0, 10, 0, 1},
    {1, "Bass", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {2, "Mid", knob, kindLinear, kindLinear, false, 7.5f, 0, 10, 0, 1},
    {3, "Treble", knob, kindLinear, kindLinear, false, 3.2f, 0, 10, 0, 1},
    {4, "Presence", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {5, "Reverb", knob, kindLinear, kindLinear, false, 1, 0, 10, 0, 0.2f},
    {6, "Volume", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {7, "knob7", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {8, "knob8", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {9, "knob9", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {10, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {11, "CabModel", whole, kindPlain, kindLinear, false, 2, 0, 4, 0, 1},
    {12, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
// Shared by amps 2 and 3, whose tables use the same ids 0 to 12. A change of layout in one of them
// needs a list of its own.
constexpr int headPlaceholders[] = {7, 8, 9, 11, 12};
// The table follows the id order of headKnobs, gain first and volume at 6, which is what allows
// the shared map. Reverb at its default 1 reaches the chain as 0.02.
constexpr KernelRecipe<Chain> lead{
    .numbers = {.stages = &makeAmpStages<MarlowJCM800::PreAmp, MarlowJCM800::ToneEq, MarlowJCM800::PowerAmp>},
    .knobs = headKnobs};

// Amp 3: a high-gain head, preamp, tone stack and power amp of one circuit.
constexpr ParameterRow metalParameters[] = {
    {0, "Gain", knob, kindLinear, kindLinear, false, 10, 0, 10, 0, 1},
    {1, "Bass", knob, kindLinear, kindLinear, false, 7.2f, 0, 10, 0, 1},
    {2, "Mid", knob, kindLinear, kindLinear, false, 2.6f, 0, 10, 0, 1},
    {3, "Treble", knob, kindLinear, kindLinear, false, 6.5f, 0, 10, 0, 1},
    {4, "Presence", knob, kindLinear, kindLinear, false, 5.9f, 0, 10, 0, 1},
    {5, "Reverb", knob, kindLinear, kindLinear, false, 0.2f, 0, 10, 0, 0.2f},
    {6, "Volume", knob, kindLinear, kindLinear, false, 5.2f, 0, 10, 0, 1},
    {7, "knob7", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {8, "knob8", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {9, "knob9", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {10, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {11, "CabModel", whole, kindPlain, kindLinear, false, 22, 0, 4, 0, 1},
    {12, "MicModel", whole, kindPlain, kindLinear, false, 1, 0, 1, 0, 1},
};
// Uses the same map as the lead head, so the two differ in their stages, their defaults and the
// cab link of their rows.
constexpr KernelRecipe<Chain> metal{
    .numbers = {.stages = &makeAmpStages<HaldenTripleXenode::PreAmp, HaldenTripleXenode::ToneEq,
                                         HaldenTripleXenode::PowerAmp>},
    .knobs = headKnobs};

// Amp 14: the vintage dual American head with spring reverb and tremolo. "Volume" is the
// preamp gain and "Gain" its input trim in dB; its "Bright" switch is a placeholder.
constexpr ParameterRow dualStelvarParameters[] = {
    {0, "Volume", knob, kindLinear, kindLinear, false, 10, 1, 10, 0, 1},
    {1, "Treble", knob, kindLinear, kindLinear, false, 10, 1, 10, 0, 1},
    {2, "Mid", knob, kindLinear, kindLinear, false, 5, 1, 10, 0, 1},
    {3, "Bass", knob, kindLinear, kindLinear, false, 5, 1, 10, 0, 1},
    {4, "Reverb", knob, kindLinear, kindLinear, false, 1.6f, 1, 10, 0, 0.2f},
    {5, "Speed", knob, kindLinear, kindLinear, false, 4.8f, 1, 10, 0, 1},
    {6, "Intensity", knob, kindLinear, kindLinear, false, 1, 1, 10, 0, 1},
    {7, "Bright", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {8, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {9, "CabModel", whole, kindPlain, kindLinear, false, 12, 0, 4, 0, 1},
    {10, "MicModel", whole, kindPlain, kindLinear, false, 1, 0, 1, 0, 1},
    {11, "Gain", knob, kindLinear, kindLinear, false, 4.8f, 1, 10, -3.679247f, 26.320753f},
};
// The tone knobs run treble, mid, bass here, the reverse of headKnobs. Id 11 is a level in dB over
// a span of 30: its default 4.8 on the display range 1 to 10 gives -3.68 + 3.8 / 9 * 30, about
// 8.99 dB. Nothing in this map calls setVolume, so the chain's volume is not under a knob.
constexpr KnobOf<Chain> dualStelvarKnobs[] = {
    {0, &Chain::setGain},   {1, &Chain::setTreble}, {2, &Chain::setMid},   {3, &Chain::setBass},
    {4, &Chain::setReverb}, {5, &Chain::setSpeed},  {6, &Chain::setDepth}, {11, &Chain::setInputGainDb},
};
// Id 11 is missing on purpose: although it comes after the cab and mic rows, it is a working knob.
constexpr int dualStelvarPlaceholders[] = {7, 9, 10};
// The same rule as on amp 0, but with this table's ids, 5 for speed and 6 for intensity.
// Intensity's default is the bottom of its range, 1, which is 0 for the engine, so the condition
// does not hold at first.
constexpr KnobCondition dualStelvarConditions[] = {{.id = 5, .whileId = 6, .whilePosition = 1.0f}}; // speed at full intensity
// The tone stack is taken from a different circuit than the preamp and power amp. The tremolo flag
// accompanies the speed and depth entries of the map, as on amp 0.
constexpr KernelRecipe<Chain> dualStelvar{
    .numbers = {.stages = &makeAmpStages<CalderStelvar::PreAmp, CalderOrielReverb::ToneEq, CalderStelvar::PowerAmp>,
                .tremolo = true},
    .knobs = dualStelvarKnobs};

// Amp 16: a high-gain head; its "Bottom" knob is the tone stack's fourth input.
constexpr ParameterRow pelhamParameters[] = {
    {0, "Gain", knob, kindLinear, kindLinear, false, 6.7f, 0, 10, 0, 1},
    {1, "Bass", knob, kindLinear, kindLinear, false, 4.8f, 0, 10, 0, 1},
    {2, "Mid", knob, kindLinear, kindLinear, false, 3.4f, 0, 10, 0, 1},
    {3, "Treble", knob, kindLinear, kindLinear, false, 5.1f, 0, 10, 0, 1},
    {4, "Bottom", knob, kindLinear, kindLinear, false, 4.4f, 0, 10, 0, 1},
    {5, "Volume", knob, kindLinear, kindLinear, false, 4.7f, 0, 10, 0, 1},
    {6, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {7, "CabModel", whole, kindPlain, kindLinear, false, 14, 0, 4, 0, 1},
    {8, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
    {9, "Reverb", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 0.2f},
};
// Volume is id 5 and reverb id 9, so headKnobs would be wrong here: it would feed the volume, with
// its full 0 to 1 range, into setReverb. "Bottom" goes in through setPresence.
constexpr KnobOf<Chain> pelhamKnobs[] = {
    {0, &Chain::setGain},     {1, &Chain::setBass},   {2, &Chain::setMid},    {3, &Chain::setTreble},
    {4, &Chain::setPresence}, {5, &Chain::setVolume}, {9, &Chain::setReverb},
};
// Id 9 follows the cab and mic rows but is the live reverb knob, so it must stay out of this list.
constexpr int pelhamPlaceholders[] = {7, 8};
// The reverb knob defaults to 0, so the head starts with a spring value of 0.
constexpr KernelRecipe<Chain> pelham{
    .numbers = {.stages = &makeAmpStages<PelhamZMT5150::PreAmp, PelhamZMT5150::ToneEq, PelhamZMT5150::PowerAmp>},
    .knobs = pelhamKnobs};

// Amp 36: a vintage British lead preamp with the lead tone stack and a later power amp.
constexpr ParameterRow vintageMetalLeadParameters[] = {
    {0, "Gain", knob, kindLinear, kindLinear, false, 8.5f, 0, 10, 0, 1},
    {1, "Bass", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {2, "Mid", knob, kindLinear, kindLinear, false, 7.5f, 0, 10, 0, 1},
    {3, "Treble", knob, kindLinear, kindLinear, false, 3.2f, 0, 10, 0, 1},
    {4, "Presence", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {5, "Reverb", knob, kindLinear, kindLinear, false, 1, 0, 10, 0, 0.2f},
    {6, "Volume", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {7, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {8, "CabModel", whole, kindPlain, kindLinear, false, 25, 0, 4, 0, 1},
    {9, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
// This table has no spare knobs, so bypass, cab and mic move down to 7, 8 and 9 and
// headPlaceholders does not fit.
constexpr int vintageMetalLeadPlaceholders[] = {8, 9};
// Each of the three stages comes from a different circuit. The shared map still works because ids
// 0 to 6 have the same meaning as on the lead head.
constexpr KernelRecipe<Chain> vintageMetalLead{
    .numbers = {.stages = &makeAmpStages<Marlow1959MkII::PreAmp, MarlowJCM800::ToneEq, MarlowJCM900::PowerAmp>},
    .knobs = headKnobs};

// Amps 30 and 31: the Xenode V2 heads share one layout, map and texts; only the defaults differ.
using Xenode = HaldenXenodeV2Amp;
// The position in this list is the parameter id. Names go in groups of three, one for each
// channel, so id = 3 * group + channel - 1: "Treble 2" is 3 * 3 + 2 - 1 = 10. The defaults, the
// knob map and the conditions rely on the same order.
constexpr std::array<const char*, 18> xenodeKnobNames = {
    "Gain 1",     "Gain 2",     "Gain 3",     "Bass 1",   "Bass 2",   "Bass 3",
    "Mid 1",      "Mid 2",      "Mid 3",      "Treble 1", "Treble 2", "Treble 3",
    "Presence 1", "Presence 2", "Presence 3", "Master 1", "Master 2", "Master 3",
};
// The defaults of ids 0 to 24.
using XenodeDefaults = std::array<float, 25>;
// Builds the table at compile time from one head's defaults. The loop fills the 18 channel knobs
// and the lines after it the 12 remaining rows, which together cover the whole array. Up to id 24
// the default comes from the argument; the other five rows have fixed defaults that both heads
// share.
constexpr std::array<ParameterRow, 30> xenodeParameters(const XenodeDefaults& d)
{
    std::array<ParameterRow, 30> rows{};
    // Name, default and id all come from the same index. Each knob maps 0 to 10 onto 0 to 1, so a
    // default of 8.1 becomes 0.81.
    for (int id = 0; id < 18; ++id)
        rows[size_t(id)] = {
            id, xenodeKnobNames[size_t(id)], knob, kindLinear, kindLinear, false, d[size_t(id)], 0, 10, 0, 1};
    // A choice of three: the engine range equals the display range, so the position 0, 1 or 2
    // reaches the amp as it is.
    rows[18] = {18, "Channel", whole, kindPlain, kindPlain, false, d[18], 0, 2, 0, 2};
    rows[19] = {19, "Push", whole, kindLinear, kindLinear, true, d[19], 0, 1, 0, 1};
    rows[20] = {20, "Mode 1", whole, kindPlain, kindPlain, false, d[20], 0, 2, 0, 2};
    rows[21] = {21, "Mode 2", whole, kindPlain, kindPlain, false, d[21], 0, 2, 0, 2};
    rows[22] = {22, "Xenode", whole, kindLinear, kindLinear, true, d[22], 0, 1, 0, 1};
    rows[23] = {23, "Power Mode", whole, kindLinear, kindLinear, true, d[23], 0, 1, 0, 1};
    rows[24] = {24, "Pentode Type", whole, kindLinear, kindLinear, true, d[24], 0, 1, 0, 1};
    // From here the array position and the id part: position 25 holds id 28. Ids 28 and 29 repeat
    // the names of the mode rows 20 and 21 but are placeholders, so a search by name would find
    // two rows for each.
    rows[25] = {28, "Mode 1", whole, kindLinear, kindLinear, false, 1, 0, 1, 0, 1};
    rows[26] = {29, "Mode 2", whole, kindLinear, kindLinear, false, 1, 0, 1, 0, 1};
    // The bypass is id 25 at position 27, and the row below refers to it by id.
    rows[27] = {25, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1};
    rows[28] = {26, "CabModel", whole, kindPlain, kindLinear, false, 31, 0, 4, 0, 1};
    rows[29] = {27, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1};
    return rows;
}
// The values are matched by position alone, and the line breaks do not follow the groups of three.
// Leaving one out still compiles: the later ones shift down and the last becomes 0. The final
// seven are ids 18 to 24, here channel "3", push off, modes VTG and MOD, Hi Power, Bold and 6L6.
constexpr auto dualXenodeParameters =
    xenodeParameters({8.1f, 8.1f, 7.7f, 4.7f, 4.1f, 5.3f, 8.4f, 6.4f, 4.4f, 6.2f, 5.3f, 5.9f, 7.4f,
                      7.8f, 5.6f, 7.2f, 4.6f, 3,    2,    0,    1,    2,    1,    1,    0});
// The same order as above. Apart from the knob positions, the start differs in Mode 1, which is 2
// (MOD) here and 1 (VTG) on the dual head.
constexpr auto tripleXenodeParameters =
    xenodeParameters({6.3f, 6.6f, 7.2f, 6.2f, 2,    2.7f, 8, 8.9f, 2.4f, 6.2f, 5.1f, 5, 8,
                      3.8f, 6.2f, 9.2f, 6.4f, 3.8f, 2,    0, 2,    2,    1,    1,    0});
// The channel knobs pass their fraction. Channel and the two modes have three positions and are
// truncated, so that 2 stays distinct from 1; the two-way switches go through flagWhenOne.
constexpr KnobOf<Xenode> xenodeKnobs[] = {
    {0, &Xenode::setGain1},
    {1, &Xenode::setGain2},
    {2, &Xenode::setGain3},
    {3, &Xenode::setBass1},
    {4, &Xenode::setBass2},
    {5, &Xenode::setBass3},
    {6, &Xenode::setMid1},
    {7, &Xenode::setMid2},
    {8, &Xenode::setMid3},
    {9, &Xenode::setTreble1},
    {10, &Xenode::setTreble2},
    {11, &Xenode::setTreble3},
    {12, &Xenode::setPresence1},
    {13, &Xenode::setPresence2},
    {14, &Xenode::setPresence3},
    {15, &Xenode::setMaster1},
    {16, &Xenode::setMaster2},
    {17, &Xenode::setMaster3},
    {18, &Xenode::setChannel, Applied::truncated},
    {19, &Xenode::setPush, Applied::flagWhenOne},
    {20, &Xenode::setMode1, Applied::truncated},
    {21, &Xenode::setMode2, Applied::truncated},
    {22, &Xenode::setXenode, Applied::flagWhenOne},
    {23, &Xenode::setPowerMode, Applied::flagWhenOne},
    {24, &Xenode::setPentodeType, Applied::flagWhenOne},
};
// Ids 28 and 29 are the second pair of mode rows, which have no setter; the working pair is 20 and
// 21.
constexpr int xenodePlaceholders[] = {26, 27, 28, 29};
// Each channel's knobs are heard on their channel: "1", "2", "3" at "Channel" 0, 1, 2.
constexpr KnobCondition xenodeConditions[] = {
    {0, 18, 0.0f},  {3, 18, 0.0f},  {6, 18, 0.0f},  {9, 18, 0.0f},  {12, 18, 0.0f}, {15, 18, 0.0f}, {19, 18, 0.0f},
    {1, 18, 1.0f},  {4, 18, 1.0f},  {7, 18, 1.0f},  {10, 18, 1.0f}, {13, 18, 1.0f}, {16, 18, 1.0f}, {20, 18, 1.0f},
    {2, 18, 2.0f},  {5, 18, 2.0f},  {8, 18, 2.0f},  {11, 18, 2.0f}, {14, 18, 2.0f}, {17, 18, 2.0f}, {21, 18, 2.0f},
};
// The text is picked by position, so the stored value 2, the default of both heads, reads "3".
constexpr const char* xenodeChannelNames[] = {"1", "2", "3"};
// Serves both mode parameters, so a changed text or order shows on both.
constexpr const char* xenodeModeNames[] = {"CLN", "VTG", "MOD"};
// Texts for id 22, the parameter named "Xenode": 0 is Normal, 1 is Hi Power.
constexpr const char* xenodeSupplyNames[] = {"Normal", "Hi Power"};
constexpr const char* xenodePowerModeNames[] = {"Spongy", "Bold"};
constexpr const char* xenodePentodeNames[] = {"6L6", "EL34"};
// Every list has one text for each position of its parameter: three for ranges 0 to 2, two for 0
// to 1. A wider range in the table needs a longer list here. Push, id 19, has no entry and is left
// with its number format.
constexpr ChoiceLabels xenodeLabels[] = {{18, xenodeChannelNames},   {20, xenodeModeNames},
                                         {21, xenodeModeNames},      {22, xenodeSupplyNames},
                                         {23, xenodePowerModeNames}, {24, xenodePentodeNames}};
// The power-stage peak setting is the one difference between the two recipes, and the reason the
// heads need separate makers.
constexpr KernelRecipe<Xenode> dualXenode{.numbers = {.peakAfterPowerStage = true}, .knobs = xenodeKnobs};
constexpr KernelRecipe<Xenode> tripleXenode{.knobs = xenodeKnobs};
// Fills in what the two heads have in common. The parameters are held as a span, which does not
// own its rows, so the caller must pass a table that outlives the row, such as the two constants
// above; the result of xenodeParameters passed directly would be gone once the row is built.
constexpr ModelRow xenodeRow(int index, const char* className, const char* typeName,
                             std::span<const ParameterRow> parameters, ModelMaker make)
{
    // Designated initialisers must follow the order in which ModelRow declares its members, and
    // members not named keep their defaults.
    return {.index = index,
            .className = className,
            .typeName = typeName,
            .parameters = parameters,
            .bypassId = 25,
            .cabId = 26,
            .cabLink = 1.0f,
            .placeholders = xenodePlaceholders,
            .conditions = xenodeConditions,
            .labels = xenodeLabels,
            .make = make};
}

// The index is the model's number, not its place in this list: the fifth entry is amp 14. Numbers
// left out here do not belong to this group. Entries without a cab link or conditions take the
// defaults of ModelRow.
constexpr ModelRow rows[] = {
    {.index = 0,
     .className = "Clean",
     .typeName = "CleanAmp",
     .parameters = cleanParameters,
     .bypassId = 10,
     .cabId = 11,
     .placeholders = cleanPlaceholders,
     .conditions = cleanConditions,
     .make = &kernelModel<Chain, clean>},
    {.index = 1,
     .className = "Crunch",
     .typeName = "CrunchAmp",
     .parameters = crunchParameters,
     .bypassId = 10,
     .cabId = 11,
     .cabLink = 1.0f,
     .placeholders = crunchPlaceholders,
     .make = &kernelModel<Chain, crunch>},
    {.index = 2,
     .className = "Lead",
     .typeName = "LeadAmp",
     .parameters = leadParameters,
     .bypassId = 10,
     .cabId = 11,
     .placeholders = headPlaceholders,
     .make = &kernelModel<Chain, lead>},
    {.index = 3,
     .className = "Metal",
     .typeName = "MetalAmp",
     .parameters = metalParameters,
     .bypassId = 10,
     .cabId = 11,
     .cabLink = 1.0f,
     .placeholders = headPlaceholders,
     .make = &kernelModel<Chain, metal>},
    {.index = 14,
     .className = "CalderDualStelvar",
     .typeName = "QV Dual",
     .parameters = dualStelvarParameters,
     .bypassId = 8,
     .cabId = 9,
     .placeholders = dualStelvarPlaceholders,
     .conditions = dualStelvarConditions,
     .make = &kernelModel<Chain, dualStelvar>},
    {.index = 16,
     .className = "PelhamZMT5150",
     .typeName = "Metal 150",
     .parameters = pelhamParameters,
     .bypassId = 6,
     .cabId = 7,
     .cabLink = 1.0f,
     .placeholders = pelhamPlaceholders,
     .make = &kernelModel<Chain, pelham>},
    xenodeRow(30, "HaldenDualXenode", "Dual Xenode", dualXenodeParameters, &kernelModel<Xenode, dualXenode>),
    xenodeRow(31, "HaldenTripleXenode", "Triple Xenode", tripleXenodeParameters, &kernelModel<Xenode, tripleXenode>),
    {.index = 36,
     .className = "VintageMetalLead",
     .typeName = "VintageMetalLeadAmp",
     .parameters = vintageMetalLeadParameters,
     .bypassId = 7,
     .cabId = 8,
     .placeholders = vintageMetalLeadPlaceholders,
     .make = &kernelModel<Chain, vintageMetalLead>},
};
} // namespace

// Hands out a view of the constant table above, which lasts as long as the program, so callers may
// keep the span and have nothing to free.
std::span<const ModelRow> Catalogue::stageBuiltAmps()
{
    return rows;
}

} // namespace Models
