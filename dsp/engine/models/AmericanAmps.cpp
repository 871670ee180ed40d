// The American amps.
#include "dsp/amps/american/Calder57CustomPellinKernel.h"
#include "dsp/amps/american/calder/CalderBrolloKernel.h"
#include "dsp/amps/american/calder/CalderQW500Kernel.h"
#include "dsp/amps/american/calder/CalderReverbComboKernel.h"
#include "dsp/amps/american/calder/DrKZWreckKernel.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

namespace Models
{
namespace
{
using namespace Catalogue::RowFormats;
using QN::ZRB::FX::VN3::Calder57CustomPellinKernel;
using QN::ZRB::FX::VN3::CalderBrolloKernel;
using QN::ZRB::FX::VN3::CalderQW500Kernel;
using QN::ZRB::FX::VN3::CalderReverbComboKernel;
using QN::ZRB::FX::VN3::DrKZWreckKernel;
namespace CalderReverbCombos = QN::ZRB::FX::VN3::CalderReverbCombos;

// Amp 39: the small single-ended '57 amp, one Volume knob and the input jack used ("2" full level,
// "1" half).
// id, name, format, display kind, engine curve, switch, default, display range, engine range
constexpr ParameterRow pellinParameters[] = {
    {0, "Instruments", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {1, "Volume", knob, kindLinear, kindLinear, false, 5, 1, 12, 0, 1},
    {2, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {3, "CabModel", whole, kindPlain, kindLinear, false, 35, 0, 4, 0, 1},
    {4, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
constexpr KnobOf<Calder57CustomPellinKernel> pellinKnobs[] = {
    {0, &Calder57CustomPellinKernel::setInstruments, Applied::truncated},
    {1, &Calder57CustomPellinKernel::setVolume},
};
constexpr const char* pellinJacks[] = {"2", "1"};
constexpr ChoiceLabels pellinLabels[] = {{0, pellinJacks}};
constexpr int pellinPlaceholders[] = {3, 4};
constexpr KernelRecipe<Calder57CustomPellinKernel> pellin{.knobs = pellinKnobs};

// Amps 5 and 9: the American reverb combos, one circuit with each combo's numbers.
using Combo = CalderReverbComboKernel;
// Speed is heard at full intensity.
constexpr KnobCondition corvaneReverbConditions[] = {{.id = 5, .whileId = 6, .whilePosition = 1.0f}};
constexpr KnobCondition vardenReverbConditions[] = {{.id = 4, .whileId = 5, .whilePosition = 1.0f}};

// Amp 5: Volume, Treble, Mid, Bass, Reverb, tremolo and the Bright switch.
constexpr ParameterRow corvaneReverbParameters[] = {
    {0, "Volume", knob, kindLinear, kindLinear, false, 5.4f, 1, 10, 0, 1},
    {1, "Treble", knob, kindLinear, kindLinear, false, 5.1f, 1, 10, 0, 1},
    {2, "Mid", knob, kindLinear, kindLinear, false, 7, 1, 10, 0, 1},
    {3, "Bass", knob, kindLinear, kindLinear, false, 5.4f, 1, 10, 0, 1},
    {4, "Reverb", knob, kindLinear, kindLinear, false, 5.1f, 1, 10, 0, 0.316f},
    {5, "Speed", knob, kindLinear, kindLinear, false, 3.7f, 1, 10, 0, 1},
    {6, "Intensity", knob, kindLinear, kindLinear, false, 1, 1, 10, 0, 1},
    {7, "Bright", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {8, "knob8", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {9, "knob9", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {10, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {11, "CabModel", whole, kindPlain, kindLinear, false, 5, 0, 4, 0, 1},
    {12, "MicModel", whole, kindPlain, kindLinear, false, 1, 0, 1, 0, 1},
};
constexpr KnobOf<Combo> corvaneReverbKnobs[] = {
    {0, &Combo::setVolume}, {1, &Combo::setTreble}, {2, &Combo::setMid},   {3, &Combo::setBass},
    {4, &Combo::setReverb}, {5, &Combo::setSpeed},  {6, &Combo::setDepth}, {7, &Combo::setBright, Applied::flag},
};
constexpr int corvaneReverbPlaceholders[] = {8, 9, 11, 12};
constexpr KernelRecipe<Combo> corvaneReverb{.numbers = {&CalderReverbCombos::corvaneReverb},
                                            .knobs = corvaneReverbKnobs};

// Amp 9: Volume, Treble, Bass, Reverb and tremolo.
constexpr ParameterRow vardenReverbParameters[] = {
    {0, "Volume", knob, kindLinear, kindLinear, false, 3.2f, 1, 10, 0, 1},
    {1, "Treble", knob, kindLinear, kindLinear, false, 3.7f, 1, 10, 0, 1},
    {2, "Bass", knob, kindLinear, kindLinear, false, 4.3f, 1, 10, 0, 1},
    {3, "Reverb", knob, kindLinear, kindLinear, false, 4.1f, 1, 10, 0, 0.316f},
    {4, "Speed", knob, kindLinear, kindLinear, false, 3.3f, 1, 10, 0, 1},
    {5, "Intensity", knob, kindLinear, kindLinear, false, 4.2f, 1, 10, 0, 1},
    {6, "knob6", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {7, "knob7", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {8, "knob8", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {9, "knob9", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {10, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {11, "CabModel", whole, kindPlain, kindLinear, false, 9, 0, 4, 0, 1},
    {12, "MicModel", whole, kindPlain, kindLinear, false, 1, 0, 1, 0, 1},
};
constexpr KnobOf<Combo> vardenReverbKnobs[] = {
    {0, &Combo::setVolume}, {1, &Combo::setTreble}, {2, &Combo::setBass},
    {3, &Combo::setReverb}, {4, &Combo::setSpeed},  {5, &Combo::setDepth},
};
constexpr int vardenReverbPlaceholders[] = {6, 7, 8, 9, 11, 12};
constexpr KernelRecipe<Combo> vardenReverb{.numbers = {&CalderReverbCombos::vardenReverb}, .knobs = vardenReverbKnobs};

// Amp 48: a small American head; "Cut" runs from full cut at 0 to none at 10.
constexpr ParameterRow wreckParameters[] = {
    {0, "Cut", "%1.1f", kindLinear, kindLinear, false, 3.6f, 0, 10, 1, 0},
    {1, "Bass", "%1.1f", kindLinear, kindLinear, false, 4.6f, 0, 10, 0, 0.9999f},
    {2, "Treble", knob, kindLinear, kindLinear, false, 7.5f, 0, 10, 0, 1},
    {3, "Volume", knob, kindLinear, kindLinear, false, 8, 0, 10, 0, 1},
    {4, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {5, "CabModel", whole, kindPlain, kindLinear, false, 44, 0, 4, 0, 1},
    {6, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
constexpr KnobOf<DrKZWreckKernel> wreckKnobs[] = {
    {0, &DrKZWreckKernel::setCut},
    {1, &DrKZWreckKernel::setBass},
    {2, &DrKZWreckKernel::setTreble},
    {3, &DrKZWreckKernel::setVolume},
};
constexpr int wreckPlaceholders[] = {5, 6};
constexpr KernelRecipe<DrKZWreckKernel> wreck{.knobs = wreckKnobs};

// Amp 8: the five-knob American head, knobs 1 to 12.
constexpr ParameterRow brolloParameters[] = {
    {0, "Presence", knob, kindLinear, kindLinear, false, 4.6f, 1, 12, 0, 1},
    {1, "Middle", knob, kindLinear, kindLinear, false, 10.5f, 1, 12, 0, 1},
    {2, "Bass", knob, kindLinear, kindLinear, false, 4.7f, 1, 12, 0, 1},
    {3, "Treble", knob, kindLinear, kindLinear, false, 4.9f, 1, 12, 0, 1},
    {4, "Volume", knob, kindLinear, kindLinear, false, 5.8f, 1, 12, 0, 1},
    {5, "knob5", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {6, "knob6", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {7, "knob7", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {8, "knob8", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {9, "knob9", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {10, "bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {11, "CabModel", whole, kindPlain, kindLinear, false, 8, 0, 4, 0, 1},
    {12, "MicModel", whole, kindPlain, kindLinear, false, 1, 0, 1, 0, 1},
};
constexpr KnobOf<CalderBrolloKernel> brolloKnobs[] = {
    {0, &CalderBrolloKernel::setPresence}, {1, &CalderBrolloKernel::setMiddle}, {2, &CalderBrolloKernel::setBass},
    {3, &CalderBrolloKernel::setTreble},   {4, &CalderBrolloKernel::setVolume},
};
constexpr int brolloPlaceholders[] = {5, 6, 7, 8, 9, 11, 12};
constexpr KernelRecipe<CalderBrolloKernel> brollo{.knobs = brolloKnobs};

// Amp 73: the six-knob American head, knobs 1 to 10.
constexpr ParameterRow qw500Parameters[] = {
    {1, "Drive", knob, kindLinear, kindLinear, false, 5.390625f, 1, 10, 0, 1},
    {2, "Volume", knob, kindLinear, kindLinear, false, 6.6f, 1, 10, 0, 1},
    {3, "Presence", knob, kindLinear, kindLinear, false, 2.03125f, 1, 10, 0, 1},
    {4, "Treble", knob, kindLinear, kindLinear, false, 2.734375f, 1, 10, 0, 1},
    {5, "Mid", knob, kindLinear, kindLinear, false, 4.0625f, 1, 10, 0, 1},
    {6, "Bass", knob, kindLinear, kindLinear, false, 4.921875f, 1, 10, 0, 1},
    {0, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {7, "CabModel", whole, kindPlain, kindLinear, false, 67, 0, 4, 0, 1},
    {8, "MicModel", whole, kindPlain, kindLinear, false, 1, 0, 1, 0, 1},
};
constexpr KnobOf<CalderQW500Kernel> qw500Knobs[] = {
    {1, &CalderQW500Kernel::setDrive},  {2, &CalderQW500Kernel::setVolume}, {3, &CalderQW500Kernel::setPresence},
    {4, &CalderQW500Kernel::setTreble}, {5, &CalderQW500Kernel::setMid},    {6, &CalderQW500Kernel::setBass},
};
constexpr int qw500Placeholders[] = {7, 8};
constexpr KernelRecipe<CalderQW500Kernel> qw500{.knobs = qw500Knobs};

constexpr ModelRow rows[] = {
    {.index = 5,
     .className = "CalderCorvaneReverb",
     .typeName = "'65Corvane",
     .parameters = corvaneReverbParameters,
     .bypassId = 10,
     .cabId = 11,
     .placeholders = corvaneReverbPlaceholders,
     .conditions = corvaneReverbConditions,
     .make = &kernelModel<Combo, corvaneReverb>},
    {.index = 6, .className = "CalderVelmira", .typeName = "Velmira"},
    {.index = 7, .className = "CalderTindle", .typeName = "Tindle"},
    {.index = 8,
     .className = "CalderBrollo",
     .typeName = "'59Brollo",
     .parameters = brolloParameters,
     .bypassId = 10,
     .cabId = 11,
     .placeholders = brolloPlaceholders,
     .make = &kernelModel<CalderBrolloKernel, brollo>},
    {.index = 9,
     .className = "CalderRuduriReverb",
     .typeName = "RuduriReverb",
     .parameters = vardenReverbParameters,
     .bypassId = 10,
     .cabId = 11,
     .placeholders = vardenReverbPlaceholders,
     .conditions = vardenReverbConditions,
     .make = &kernelModel<Combo, vardenReverb>},
    {.index = 38, .className = "Calder57Rookley", .typeName = "Calder 57 Rookley"},
    {.index = 39,
     .className = "Calder57CustomPellin",
     .typeName = "Calder 57 CustomPellin",
     .parameters = pellinParameters,
     .bypassId = 2,
     .cabId = 3,
     .placeholders = pellinPlaceholders,
     .labels = pellinLabels,
     .make = &kernelModel<Calder57CustomPellinKernel, pellin>},
    {.index = 40, .className = "Calder57CustomRuduri", .typeName = "Calder 57 Custom Ruduri"},
    {.index = 41, .className = "Calder57CustomTessaAmp", .typeName = "Calder 57 Custom Tessa Amp"},
    {.index = 42, .className = "Calder57CustomCorvaneAmp", .typeName = "Calder 57 Custom Corvane Amp"},
    {.index = 43, .className = "Calder65OrielReverb", .typeName = "Calder 65 Oriel Reverb"},
    {.index = 44, .className = "Calder53Brollo", .typeName = "Calder 53 Brollo"},
    {.index = 48,
     .className = "DrKZWreck",
     .typeName = "Dr.K Z Wreck",
     .parameters = wreckParameters,
     .bypassId = 4,
     .cabId = 5,
     .placeholders = wreckPlaceholders,
     .make = &kernelModel<DrKZWreckKernel, wreck>},
    {.index = 53, .className = "RowanJC120", .typeName = "Rowan JC120"},
    {.index = 68, .className = "SilverTwelve", .typeName = "Silverline 1484"},
    {.index = 70, .className = "JazzAmp120", .typeName = "Rowan JC120"},
    {.index = 73,
     .className = "CalderQW500",
     .typeName = "QW 500",
     .parameters = qw500Parameters,
     .bypassId = 0,
     .cabId = 7,
     .placeholders = qw500Placeholders,
     .make = &kernelModel<CalderQW500Kernel, qw500>},
};
} // namespace

std::span<const ModelRow> Catalogue::americanAmps()
{
    return rows;
}

} // namespace Models
