// The wahs and the envelope filter.
#include "dsp/effects/filter/EnvFilterKernel.h"
#include "dsp/effects/filter/HaldenWahKernel.h"
#include "dsp/effects/filter/InductorWah.h"
#include "dsp/effects/filter/KrastWahKernel.h"
#include "dsp/effects/filter/MorlandContourWahKernel.h"
#include "dsp/effects/filter/WahKernel.h"
#include "dsp/effects/filter/WendoWahKernel.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

namespace Models
{
namespace
{
using namespace Catalogue::RowFormats;

// Parameter tables and knob maps of the wahs and the envelope filter.
// id, name, format, display kind, engine curve, switch, default, display range, engine range

constexpr int tiltAndModePlaceholders[] = {2, 4};

// Effect 4: the basic wah; "Tilt" and "Mode" reach nothing.
constexpr ParameterRow wahParameters[] = {
    {0, "Pedal", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {1, "Auto", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {2, "Tilt", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {3, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {4, "Mode", knob, kindLinear, kindLinear, false, 1, 0, 1, 0, 1},
};
constexpr KnobOf<WahKernel> wahKnobs[] = {
    {0, &WahKernel::setPedalPosition},
    {1, &WahKernel::setAutoMode, Applied::flag},
};
constexpr KernelRecipe<WahKernel> wah{.knobs = wahKnobs};

// Effect 5: the envelope filter; "CutOff" is shown in Hz and reaches the kernel as its position 0..1.
constexpr ParameterRow envFilterParameters[] = {
    {0, "Resonance", knob, kindLinear, kindLinear, false, 1.3f, 0, 10, 0, 1},
    {1, "Depth", knob, kindLinear, kindLinear, false, 4.4f, 0, 10, 0, 1},
    {2, "CutOff", nullptr, kindFrequencyLinear, kindLinear, false, 300, 100, 3500, 0, 1},
    {3, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<EnvFilterKernel> envFilterKnobs[] = {
    {0, &EnvFilterKernel::setResonance},
    {1, &EnvFilterKernel::setDepth},
    {2, &EnvFilterKernel::setCutoff},
};
constexpr KernelRecipe<EnvFilterKernel> envFilter{.knobs = envFilterKnobs};

// The inductor wahs: each pedal's resonance (frequency, Q, gain dB) over its travel, the zeros of its
// resonance and its fixed filters.
constexpr InductorWah haldenWahCircuit{.heel = {379.331, 17.6062, -32.9801},
                                       .toe = {1943.648, 2.5869, -4.1009},
                                       .taper = 0.08073992997,
                                       .feedbackRise = 0.01345432336,
                                       .potLoad = 0.0,
                                       .feedbackDamping = -0.8158539942,
                                       .gainWithQ = -0.1946230473};
constexpr InductorWah wah46Circuit{.heel = {433.368, 14.972, -32.9547},
                                   .toe = {2237.699, 2.6203, -3.7943},
                                   .taper = 0.08896626667,
                                   .feedbackRise = 0.01482475422,
                                   .potLoad = 0.0,
                                   .feedbackDamping = 3.733380938,
                                   .gainWithQ = -0.832720787};
// The selk pedal: a reverse-log track with a linear share, and the stage's gain falling with the
// pot's lower leg, so the resonance first dips from 360 Hz to 353.6 Hz at row 3 before it rises; its
// damping and gain follow the pedal's travel as well.
constexpr InductorWah selkWahCircuit{.heel = {360.0, 3.3873, -5.9292},
                                     .toe = {2000.0, 1.0112, 23.8347},
                                     .taper = -8.03180577611269,
                                     .feedbackRise = 1.9971149774614294,
                                     .potLoad = 0.0,
                                     .feedbackDamping = 0.0,
                                     .gainWithQ = -0.4219872606741417,
                                     .coreLoss = 0.38777007183321766,
                                     .regeneration = 1.2405946449477119,
                                     .midTravelGainDb = -3.1905951411792266,
                                     .linearShare = 0.15283339209693614,
                                     .legGain = -0.650938986824111,
                                     .legLoad = -0.2632630904366106,
                                     .travelDamping = 1.0500996752230762,
                                     .travelGainDb = 0.693895614427532};

// Effects 57 and 39: the pedal, auto mode, the tilt switch and a mode that reaches nothing.
constexpr ParameterRow haldenWahParameters[] = {
    {0, "Pedal", knob, kindLinear, kindLinear, false, 3, 0, 10, 0, 1},
    {1, "Auto", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {2, "Tilt", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {3, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {4, "Wah Mode", knob, kindLinear, kindLinear, false, 1, 0, 1, 0, 1},
};
constexpr ParameterRow wah46Parameters[] = {
    {0, "Pedal", knob, kindLinear, kindLinear, false, 3, 0, 10, 0, 1},
    {1, "Auto", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {2, "Tilt", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {3, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {4, "Mode", knob, kindLinear, kindLinear, false, 1, 0, 1, 0, 1},
};
constexpr KnobOf<HaldenWahKernel> inductorWahKnobs[] = {
    {0, &HaldenWahKernel::setPedalPosition},
    {1, &HaldenWahKernel::setAutoMode, Applied::flag},
};
constexpr KernelRecipe<HaldenWahKernel> haldenWah{
    .numbers = {.resonances = [] { return haldenWahCircuit.table(); },
                .numerator0 = 134275140.0,
                .numerator1 = 66003.88,
                .input = {{0, 1}, {62.831856f, 1}},
                .output = {{154.20119f, 1}, {1463.9822f, 1}}},
    .knobs = inductorWahKnobs};
constexpr KernelRecipe<HaldenWahKernel> wah46{.numbers = {.resonances = [] { return wah46Circuit.table(); },
                                                          .numerator0 = 180511550.0,
                                                          .numerator1 = 65903.4,
                                                          .input = {{0, 1}, {1457.699f, 1}}},
                                              .knobs = inductorWahKnobs};

// Effect 76: the same wah with a rumble filter, a tone low-pass and -29 dB after it; "Mode" is shown
// by name and reaches nothing.
constexpr ParameterRow selkWahParameters[] = {
    {0, "Pedal", knob, kindLinear, kindLinear, false, 2.8f, 0, 10, 0, 1},
    {1, "Auto", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {2, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {3, "Mode", nullptr, kindPlain, kindPlain, false, 0, 0, 2, 0, 2},
};
constexpr int selkWahPlaceholders[] = {3};
constexpr const char* selkWahModes[] = {"Off", "Auto", "On"};
constexpr ChoiceLabels selkWahLabels[] = {{3, selkWahModes}};
constexpr KernelRecipe<HaldenWahKernel> selkWah{
    .numbers = {.resonances = [] { return selkWahCircuit.table(); },
                .numerator0 = 180511550.0,
                .numerator1 = 65903.4,
                .input = {{0, 1}, {1457.699f, 1}},
                .rumbleHz = 20.0f,
                .toneHz = 15823.81f,
                .outputGainDb = -29.0f},
    .knobs = inductorWahKnobs};

// Effect 67: the wah with a contour stage and auto off. The contour knobs are heard with the contour
// on, the delay with auto off on and the pedal at heel; the second "Mode" reaches nothing.
constexpr ParameterRow morlandContourWahParameters[] = {
    {0, "Pedal", knob, kindLinear, kindLinear, false, 2.8125f, 0, 10, 0, 1},
    {1, "Contour", "%1.1f", kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {2, "Contour Level", "%1.1f", kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {3, "Mode", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {4, "Delay Time", "%1.1fs", kindLinear, kindLinear, false, 0.5f, 0, 3.5f, 0, 3.5f},
    {5, "Auto", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {6, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {7, "Mode", nullptr, kindLinear, kindLinear, false, 0, 0, 1, 0, 1},
};
constexpr KnobOf<MorlandContourWahKernel> morlandContourWahKnobs[] = {
    {0, &MorlandContourWahKernel::setPedal},
    {1, &MorlandContourWahKernel::setContour},
    {2, &MorlandContourWahKernel::setContourLevel},
    {3, &MorlandContourWahKernel::setContourOn, Applied::flag},
    {4, &MorlandContourWahKernel::setDelayTime},
    {5, &MorlandContourWahKernel::setAutoOff, Applied::flag},
};
constexpr int morlandContourWahPlaceholders[] = {7};
constexpr KnobCondition morlandContourWahConditions[] = {
    {1, 3, 1.0f}, {2, 3, 1.0f}, {4, 5, 1.0f}, {4, 0, 0.0f}};
constexpr KernelRecipe<MorlandContourWahKernel> morlandContourWah{.knobs = morlandContourWahKnobs};

// Effect 71: the wah as its circuit, with only its pedal.
constexpr ParameterRow krastWahParameters[] = {
    {0, "Pedal", knob, kindLinear, kindLinear, false, 1, 0, 10, 0, 1},
    {1, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<KrastWahKernel> krastWahKnobs[] = {{0, &KrastWahKernel::setPedal}};
constexpr KernelRecipe<KrastWahKernel> krastWah{.knobs = krastWahKnobs};

// Effect 79: the wah with voicing switches, declared in the order pedal, mode, drive, voice, inductor.
constexpr ParameterRow wendoWahParameters[] = {
    {0, "Pedal", knob, kindLinear, kindLinear, false, 10, 0, 10, 0, 1},
    {4, "Mode", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {2, "Drive", knob, kindLinear, kindLinear, false, 6, 0, 10, 0, 1},
    {1, "Voice", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {3, "Inductor", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {5, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
};
constexpr KnobOf<WendoWahKernel> wendoWahKnobs[] = {
    {0, &WendoWahKernel::setPedal},
    {1, &WendoWahKernel::setVoice, Applied::truncated},
    {2, &WendoWahKernel::setDrive},
    {3, &WendoWahKernel::setInductor, Applied::flag},
    {4, &WendoWahKernel::setMode, Applied::truncated},
};
constexpr KernelRecipe<WendoWahKernel> wendoWah{.knobs = wendoWahKnobs};

constexpr ModelRow rows[] = {
    {.index = 4,
     .className = "Wah",
     .typeName = "Wah",
     .parameters = wahParameters,
     .bypassId = 3,
     .placeholders = tiltAndModePlaceholders,
     .flags = {.tiltSwitchId = 2, .pedalId = 0},
     .make = &kernelModel<WahKernel, wah>},
    {.index = 5,
     .className = "EnvFilter",
     .typeName = "EnvFilter",
     .parameters = envFilterParameters,
     .bypassId = 3,
     .flags = {.restartable = true},
     .make = &kernelModel<EnvFilterKernel, envFilter>},
    {.index = 39,
     .className = "Wah46",
     .typeName = "Wah 46",
     .parameters = wah46Parameters,
     .bypassId = 3,
     .placeholders = tiltAndModePlaceholders,
     .flags = {.tiltSwitchId = 2, .pedalId = 0},
     .make = &kernelModel<HaldenWahKernel, wah46>},
    {.index = 57,
     .className = "HaldenWah",
     .typeName = "Wah",
     .parameters = haldenWahParameters,
     .bypassId = 3,
     .placeholders = tiltAndModePlaceholders,
     .flags = {.tiltSwitchId = 2, .pedalId = 0},
     .make = &kernelModel<HaldenWahKernel, haldenWah>},
    {.index = 67,
     .className = "MorlandContourWah",
     .typeName = "Morland Contour Wah",
     .parameters = morlandContourWahParameters,
     .bypassId = 6,
     .placeholders = morlandContourWahPlaceholders,
     .conditions = morlandContourWahConditions,
     .flags = {.pedalId = 0},
     .make = &kernelModel<MorlandContourWahKernel, morlandContourWah>},
    {.index = 71,
     .className = "KrastWah",
     .typeName = "Krast Wah",
     .parameters = krastWahParameters,
     .bypassId = 1,
     .flags = {.pedalId = 0},
     .make = &kernelModel<KrastWahKernel, krastWah>},
    {.index = 76,
     .className = "SelkWah",
     .typeName = "Selk Wah",
     .parameters = selkWahParameters,
     .bypassId = 2,
     .placeholders = selkWahPlaceholders,
     .labels = selkWahLabels,
     .flags = {.pedalId = 0},
     .make = &kernelModel<HaldenWahKernel, selkWah>},
    {.index = 79,
     .className = "WendoWah",
     .typeName = "Wendo Wah",
     .parameters = wendoWahParameters,
     .bypassId = 5,
     .flags = {.pedalId = 0},
     .make = &kernelModel<WendoWahKernel, wendoWah>},
};
} // namespace

std::span<const ModelRow> Catalogue::filterEffects()
{
    return rows;
}

} // namespace Models
