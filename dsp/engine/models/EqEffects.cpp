// The parametric and graphic equalisers.
#include "dsp/effects/eq/GraphicEQKernel.h"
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

constexpr ModelRow rows[] = {
    {.index = 15, .className = "ParametricEQ", .typeName = "ParaEQ"},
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
    {.index = 52, .className = "AcousticParametricEQ", .typeName = "ParaEQ"},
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
