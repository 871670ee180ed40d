// The amps assembled from the framework's preamp, tone-stack and power-amp stages.
#include "dsp/amps/framework/AmpStageChain.h"
#include "dsp/amps/framework/FlexiPowerAmpStage.h"
#include "dsp/amps/framework/FlexiToneStacks.h"
#include "dsp/amps/framework/HaldenTripleXenodeToneStack.h"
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
constexpr KnobOf<Chain> cleanKnobs[] = {
    {0, &Chain::setVolume},   {1, &Chain::setBass},   {2, &Chain::setMid},   {3, &Chain::setTreble},
    {4, &Chain::setPresence}, {5, &Chain::setReverb}, {6, &Chain::setSpeed}, {7, &Chain::setDepth},
};
constexpr int cleanPlaceholders[] = {8, 9, 11, 12};
constexpr KnobCondition cleanConditions[] = {{.id = 6, .whileId = 7, .whilePosition = 1.0f}}; // speed at full depth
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
constexpr KnobOf<Chain> crunchKnobs[] = {
    {0, &Chain::setVolume},   {1, &Chain::setBass},   {2, &Chain::setTreble},
    {3, &Chain::setPresence}, {4, &Chain::setReverb},
};
constexpr int crunchPlaceholders[] = {5, 6, 7, 8, 9, 11, 12};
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
constexpr int headPlaceholders[] = {7, 8, 9, 11, 12};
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
constexpr KnobOf<Chain> dualStelvarKnobs[] = {
    {0, &Chain::setGain},   {1, &Chain::setTreble}, {2, &Chain::setMid},   {3, &Chain::setBass},
    {4, &Chain::setReverb}, {5, &Chain::setSpeed},  {6, &Chain::setDepth}, {11, &Chain::setInputGainDb},
};
constexpr int dualStelvarPlaceholders[] = {7, 9, 10};
constexpr KnobCondition dualStelvarConditions[] = {{.id = 5, .whileId = 6, .whilePosition = 1.0f}}; // speed at full intensity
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
constexpr KnobOf<Chain> pelhamKnobs[] = {
    {0, &Chain::setGain},     {1, &Chain::setBass},   {2, &Chain::setMid},    {3, &Chain::setTreble},
    {4, &Chain::setPresence}, {5, &Chain::setVolume}, {9, &Chain::setReverb},
};
constexpr int pelhamPlaceholders[] = {7, 8};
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
constexpr int vintageMetalLeadPlaceholders[] = {8, 9};
constexpr KernelRecipe<Chain> vintageMetalLead{
    .numbers = {.stages = &makeAmpStages<Marlow1959MkII::PreAmp, MarlowJCM800::ToneEq, MarlowJCM900::PowerAmp>},
    .knobs = headKnobs};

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
    {.index = 30, .className = "HaldenDualXenode", .typeName = "Dual Xenode"},
    {.index = 31, .className = "HaldenTripleXenode", .typeName = "Triple Xenode"},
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

std::span<const ModelRow> Catalogue::stageBuiltAmps()
{
    return rows;
}

} // namespace Models
