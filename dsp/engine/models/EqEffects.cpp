// The parametric and graphic equalisers.
#include "dsp/effects/eq/AcousticParametricEQKernel.h"
#include "dsp/effects/eq/GraphicEQKernel.h"
#include "dsp/effects/eq/ParametricEQKernel.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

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
    {.index = 68, .className = "SixBandEQ", .typeName = "6 Band EQ"},
    {.index = 69, .className = "PreEQ3", .typeName = "Pre EQ 3"},
    {.index = 78, .className = "TobrinSelk30EQ", .typeName = "30"},
};
} // namespace

std::span<const ModelRow> Catalogue::eqEffects()
{
    return rows;
}

} // namespace Models
