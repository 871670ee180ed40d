// The parametric and graphic equalisers.
#include "dsp/effects/eq/AcousticParametricEQKernel.h"
#include "dsp/effects/eq/GraphicEQKernel.h"
#include "dsp/effects/eq/ParametricEQKernel.h"
#include "dsp/effects/eq/PreEQ3Panel.h"
#include "dsp/effects/eq/SixBandEQKernel.h"
#include "dsp/effects/eq/TobrinSelk30EQKernel.h"

#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

#include <array>
#include <utility>

namespace Models
{
namespace
{
using namespace Catalogue::RowFormats;

// Parameter tables and knob maps of the equalisers.
// id, name, format, display kind, engine curve, switch, default, display range, engine range

// Effects 16 and 51: six bands of -15..15 dB and the output gain.
constexpr ParameterRow graphicEqParameters[] = {
    {0, "100Hz", knob, kindLinear, kindLinear, false, 0, -15, 15, -15, 15},
    {1, "300Hz", knob, kindLinear, kindLinear, false, 0, -15, 15, -15, 15},
    {2, "800Hz", knob, kindLinear, kindLinear, false, 0, -15, 15, -15, 15},
    {3, "1.6kHz", knob, kindLinear, kindLinear, false, 0, -15, 15, -15, 15},
    {4, "3.2kHz", knob, kindLinear, kindLinear, false, 0, -15, 15, -15, 15},
    {5, "6.4kHz", knob, kindLinear, kindLinear, false, 0, -15, 15, -15, 15},
    {6, "Gain", knob, kindLinear, kindLinear, false, 0, -15, 15, -15, 15},
    {7, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<GraphicEQKernel> graphicEqKnobs[] = {
    {0, &GraphicEQKernel::setBandGain<0>}, {1, &GraphicEQKernel::setBandGain<1>},
    {2, &GraphicEQKernel::setBandGain<2>}, {3, &GraphicEQKernel::setBandGain<3>},
    {4, &GraphicEQKernel::setBandGain<4>}, {5, &GraphicEQKernel::setBandGain<5>},
    {6, &GraphicEQKernel::setGainDb},
};
constexpr KernelRecipe<GraphicEQKernel> graphicEq{.numbers = {.q = 0.4f}, .knobs = graphicEqKnobs};
constexpr KernelRecipe<GraphicEQKernel> acousticGraphicEq{.numbers = {.q = 0.7f}, .knobs = graphicEqKnobs};

// Effect 15: one peaking band with its gain, frequency, Q and the output level.
constexpr ParameterRow parametricEqParameters[] = {
    {0, "Gain", knob, kindLinear, kindLinear, false, 0, -15, 15, -15, 15},
    {1, "Freq", "%02.0f", kindFrequency, kindFrequency, false, 1000, 20, 20000, 20, 20000},
    {2, "Q", knob, kindPower3718, kindPower3718, false, 0.7f, 0.1f, 8, 0.1f, 8},
    {3, "Out Level", knob, kindLinear, kindLinear, false, 0, -15, 15, -15, 15},
    {4, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<ParametricEQKernel> parametricEqKnobs[] = {
    {0, &ParametricEQKernel::setGain},
    {1, &ParametricEQKernel::setFrequency},
    {2, &ParametricEQKernel::setQ},
    {3, &ParametricEQKernel::setOutputLevel},
};
constexpr KernelRecipe<ParametricEQKernel> parametricEq{.knobs = parametricEqKnobs};
// The band's frequency and Q are heard only while it has a gain.
constexpr KnobCondition parametricEqConditions[] = {{1, 0, 1.0f}, {2, 0, 1.0f}};

// Effect 52: two peaking bands of Q 0.7, each with its level and frequency.
constexpr ParameterRow acousticParametricEqParameters[] = {
    {0, "Level 1", knob, kindLinear, kindLinear, false, -5.9f, -15, 15, -15, 15},
    {1, "Freq 1", "%02.0f", kindFrequency, kindFrequency, false, 48, 40, 16000, 40, 16000},
    {2, "Level 2", knob, kindLinear, kindLinear, false, 5.7f, -15, 15, -15, 15},
    {3, "Freq 2", "%02.0f", kindFrequency, kindFrequency, false, 5860, 40, 16000, 40, 16000},
    {4, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<AcousticParametricEQKernel> acousticParametricEqKnobs[] = {
    {0, &AcousticParametricEQKernel::setLevel1},
    {1, &AcousticParametricEQKernel::setFrequency1},
    {2, &AcousticParametricEQKernel::setLevel2},
    {3, &AcousticParametricEQKernel::setFrequency2},
};
constexpr KernelRecipe<AcousticParametricEQKernel> acousticParametricEq{.knobs = acousticParametricEqKnobs};

// Effect 68: five peaks and a shelf (the control named "3.2kHz" drives the 2 kHz shelf).
constexpr ParameterRow sixBandEqParameters[] = {
    {0, "100Hz", knob, kindLinear, kindLinear, false, 0, -15, 15, -15, 15},
    {1, "200Hz", knob, kindLinear, kindLinear, false, 0, -15, 15, -15, 15},
    {2, "400Hz", knob, kindLinear, kindLinear, false, 0, -15, 15, -15, 15},
    {3, "800Hz", knob, kindLinear, kindLinear, false, 0, -15, 15, -15, 15},
    {4, "1.6kHz", knob, kindLinear, kindLinear, false, 0, -15, 15, -15, 15},
    {5, "3.2kHz", knob, kindLinear, kindLinear, false, 0, -15, 15, -15, 15},
    {6, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<SixBandEQKernel> sixBandEqKnobs[] = {
    {0, &SixBandEQKernel::setBand<0>}, {1, &SixBandEQKernel::setBand<1>}, {2, &SixBandEQKernel::setBand<2>},
    {3, &SixBandEQKernel::setBand<3>}, {4, &SixBandEQKernel::setBand<4>}, {5, &SixBandEQKernel::setBand<5>},
};
constexpr KernelRecipe<SixBandEQKernel> sixBandEq{.knobs = sixBandEqKnobs};

// Effect 78: thirty third-octave bands (their names are labels: the third sits at 32 Hz, the tenth at
// 160 Hz), the output level and a panel selector that reaches nothing.
constexpr const char* thirtyBandFormat = "%02.1fdB";
constexpr ParameterRow thirtyBandRow(int id, const char* name)
{
    return {id, name, thirtyBandFormat, kindLinear, kindLinear, false, 0, -15, 15, -15, 15};
}
constexpr ParameterRow thirtyBandEqParameters[] = {
    thirtyBandRow(0, "20Hz"),
    thirtyBandRow(1, "25Hz"),
    thirtyBandRow(2, "31.5Hz"),
    thirtyBandRow(3, "40Hz"),
    thirtyBandRow(4, "50Hz"),
    thirtyBandRow(5, "63Hz"),
    thirtyBandRow(6, "80Hz"),
    thirtyBandRow(7, "100Hz"),
    thirtyBandRow(8, "125Hz"),
    thirtyBandRow(9, "150Hz"),
    thirtyBandRow(10, "200Hz"),
    thirtyBandRow(11, "250Hz"),
    thirtyBandRow(12, "315Hz"),
    thirtyBandRow(13, "400Hz"),
    thirtyBandRow(14, "500Hz"),
    thirtyBandRow(15, "630Hz"),
    thirtyBandRow(16, "800Hz"),
    thirtyBandRow(17, "1kHz"),
    thirtyBandRow(18, "1.25kHz"),
    thirtyBandRow(19, "1.6kHz"),
    thirtyBandRow(20, "2kHz"),
    thirtyBandRow(21, "2.5kHz"),
    thirtyBandRow(22, "3.15kHz"),
    thirtyBandRow(23, "4kHz"),
    thirtyBandRow(24, "5kHz"),
    thirtyBandRow(25, "6.3kHz"),
    thirtyBandRow(26, "8kHz"),
    thirtyBandRow(27, "10kHz"),
    thirtyBandRow(28, "12.5kHz"),
    thirtyBandRow(29, "16kHz"),
    thirtyBandRow(31, "Level"),
    {30, "", whole, kindPlain, kindPlain, false, 0, 0, 4, 0, 4},
    {32, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
template <size_t... band>
constexpr std::array<KnobOf<TobrinSelk30EQKernel>, sizeof...(band) + 1>
thirtyBandKnobsOf(std::index_sequence<band...>)
{
    return {{{int(band), &TobrinSelk30EQKernel::setBandGain<int(band)>}...,
             {31, &TobrinSelk30EQKernel::setOutputLevel}}};
}
constexpr auto thirtyBandEqKnobs = thirtyBandKnobsOf(std::make_index_sequence<30>());
constexpr int thirtyBandEqPlaceholders[] = {30};
constexpr KernelRecipe<TobrinSelk30EQKernel> thirtyBandEq{.knobs = thirtyBandEqKnobs};

// Effect 69: the kernel with its panel's knob chains.
constexpr ParameterRow preEq3Parameters[] = {
    {0, "Input", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {8, "Gain", knob, kindLinear, kindLinear, false, 0, -20, 20, 0, 1},
    {9, "Gain", knob, kindLinear, kindLinear, false, 0, -20, 20, 0, 1},
    {10, "Gain", knob, kindLinear, kindLinear, false, 0, -20, 20, 0, 1},
    {5, "Width", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {6, "Width", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {7, "Width", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {4, "Frequency", "%02.1fHz", kindLinear, kindLinear, false, 0.696f, 0, 1, 0, 1},
    {3, "Frequency", "%02.1fHz", kindLinear, kindLinear, false, 0.642f, 0, 1, 0, 1},
    {2, "Frequency", "%02.1fHz", kindLinear, kindLinear, false, 0.6828f, 0, 1, 0, 1},
    {1, "Band", nullptr, kindPlain, kindPlain, false, 2, 0, 2, 0, 2},
    {12, "", whole, kindLinear, kindLinear, false, 0, 0, 1, 0, 1},
    {11, "EQ", whole, kindLinear, kindLinear, true, 1, 0, 1, 1, 0},
    {13, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<PreEQ3Panel> preEq3Knobs[] = {
    {0, &PreEQ3Panel::setInput},
    {2, &PreEQ3Panel::setFrequencyKnob<2>},
    {3, &PreEQ3Panel::setFrequencyKnob<1>},
    {4, &PreEQ3Panel::setFrequencyKnob<0>},
    {5, &PreEQ3Panel::setWidthKnob<2>},
    {6, &PreEQ3Panel::setWidthKnob<1>},
    {7, &PreEQ3Panel::setWidthKnob<0>},
    {8, &PreEQ3Panel::setGainKnob<2>},
    {9, &PreEQ3Panel::setGainKnob<1>},
    {10, &PreEQ3Panel::setGainKnob<0>},
    {11, &PreEQ3Panel::setBandsBypassed, Applied::flag},
};
constexpr int preEq3Placeholders[] = {1, 12};
// A band's frequency and width, and the bands' switch, are heard once the band has a gain.
constexpr KnobCondition preEq3Conditions[] = {{2, 8, 1.0f},  {5, 8, 1.0f},  {3, 9, 1.0f}, {6, 9, 1.0f},
                                              {4, 10, 1.0f}, {7, 10, 1.0f}, {11, 8, 1.0f}};
constexpr KernelRecipe<PreEQ3Panel> preEq3{.knobs = preEq3Knobs};

constexpr ModelRow rows[] = {
    {.index = 15,
     .className = "ParametricEQ",
     .typeName = "ParaEQ",
     .parameters = parametricEqParameters,
     .bypassId = 4,
     .conditions = parametricEqConditions,
     .flags = {.restartable = true},
     .make = &kernelModel<ParametricEQKernel, parametricEq>},
    {.index = 16,
     .className = "GraphicEQ",
     .typeName = "GraphicEQ",
     .parameters = graphicEqParameters,
     .bypassId = 7,
     .make = &kernelModel<GraphicEQKernel, graphicEq>},
    {.index = 51,
     .className = "AcousticGraphicEQ",
     .typeName = "GraphicEQ",
     .parameters = graphicEqParameters,
     .bypassId = 7,
     .make = &kernelModel<GraphicEQKernel, acousticGraphicEq>},
    {.index = 52,
     .className = "AcousticParametricEQ",
     .typeName = "ParaEQ",
     .parameters = acousticParametricEqParameters,
     .bypassId = 4,
     .make = &kernelModel<AcousticParametricEQKernel, acousticParametricEq>},
    {.index = 68,
     .className = "SixBandEQ",
     .typeName = "6 Band EQ",
     .parameters = sixBandEqParameters,
     .bypassId = 6,
     .make = &kernelModel<SixBandEQKernel, sixBandEq>},
    {.index = 69,
     .className = "PreEQ3",
     .typeName = "Pre EQ 3",
     .parameters = preEq3Parameters,
     .bypassId = 13,
     .placeholders = preEq3Placeholders,
     .conditions = preEq3Conditions,
     .make = &kernelModel<PreEQ3Panel, preEq3>},
    {.index = 78,
     .className = "TobrinSelk30EQ",
     .typeName = "30",
     .parameters = thirtyBandEqParameters,
     .bypassId = 32,
     .placeholders = thirtyBandEqPlaceholders,
     .make = &kernelModel<TobrinSelk30EQKernel, thirtyBandEq>},
};
} // namespace

std::span<const ModelRow> Catalogue::eqEffects()
{
    return rows;
}

} // namespace Models
