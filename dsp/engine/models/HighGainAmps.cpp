// The high-gain amps.
#include "dsp/amps/high-gain/radley/RadleyWarheadKernel.h"
#include "dsp/engine/ParameterDescriptor.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

namespace Models
{
namespace
{
// The Radley heads and the Salerno lead head.
namespace RadleyRows
{
using QN::ZRB::FX::VN3::RadleyWarheadKernel;
using namespace Catalogue::RowFormats;

// id, name, format, display kind, engine curve, switch, default, display range, engine range
constexpr ParameterRow warheadParameters[] = {
    {0, "Gain", knob, kindLinear, kindLinear, false, 10, 0, 10, 0, 1},
    {1, "Bass", knob, kindLinear, kindLinear, false, 7.3f, 0, 10, 0, 1},
    {2, "Mid Level", knob, kindLinear, kindLinear, false, 4.7f, 0, 10, 0, 1},
    {3, "Frequency", knob, kindLinear, kindLinear, false, 4.2f, 0, 10, 0, 1},
    {4, "Treble", knob, kindLinear, kindLinear, false, 5.7f, 0, 10, 0, 1},
    {5, "Volume", knob, kindLinear, kindLinear, false, 3.8f, 0, 10, 0, 1},
    {6, "EQ 65Hz", knob, kindLinear, kindLinear, false, 5.3f, -15, 15, 0, 1},
    {7, "EQ 125Hz", knob, kindLinear, kindLinear, false, 4.5f, -15, 15, 0, 1},
    {8, "EQ 250Hz", knob, kindLinear, kindLinear, false, 1.5f, -15, 15, 0, 1},
    {9, "EQ 500Hz", knob, kindLinear, kindLinear, false, -5.2f, -15, 15, 0, 1},
    {10, "EQ 1KHz", knob, kindLinear, kindLinear, false, -0.8f, -15, 15, 0, 1},
    {11, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {12, "CabModel", whole, kindPlain, kindLinear, false, 25, 0, 4, 0, 1},
    {13, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
    {14, "EQ 2KHz", knob, kindLinear, kindLinear, false, -0.8f, -15, 15, 0, 1},
    {15, "EQ 4KHz", knob, kindLinear, kindLinear, false, 1.5f, -15, 15, 0, 1},
    {16, "EQ 8KHz", knob, kindLinear, kindLinear, false, -1.5f, -15, 15, 0, 1},
    {17, "EQ 16KHz", knob, kindLinear, kindLinear, false, 1.5f, -15, 15, 0, 1},
    {18, "Reverb", knob, kindLinear, kindLinear, false, 1.2f, 0, 10, 0, 0.2f},
};
constexpr KnobOf<RadleyWarheadKernel> warheadKnobs[] = {
    {0, &RadleyWarheadKernel::setGain},          {1, &RadleyWarheadKernel::setBass},
    {2, &RadleyWarheadKernel::setMidLevel},      {3, &RadleyWarheadKernel::setFrequency},
    {4, &RadleyWarheadKernel::setTreble},        {5, &RadleyWarheadKernel::setVolume},
    {6, &RadleyWarheadKernel::setEqBandAt<0>},   {7, &RadleyWarheadKernel::setEqBandAt<1>},
    {8, &RadleyWarheadKernel::setEqBandAt<2>},   {9, &RadleyWarheadKernel::setEqBandAt<3>},
    {10, &RadleyWarheadKernel::setEqBandAt<4>},  {14, &RadleyWarheadKernel::setEqBandAt<5>},
    {15, &RadleyWarheadKernel::setEqBandAt<6>},  {16, &RadleyWarheadKernel::setEqBandAt<7>},
    {17, &RadleyWarheadKernel::setEqBandAt<8>},  {18, &RadleyWarheadKernel::setReverb},
};
constexpr int placeholders[] = {12, 13};
constexpr KernelRecipe<RadleyWarheadKernel> warhead{.knobs = warheadKnobs};
} // namespace RadleyRows

constexpr ModelRow rows[] = {
    {.index = 12, .className = "SalernoSLO100", .typeName = "SLO-100"},
    {.index = 17,
     .className = "RadleyWarhead",
     .typeName = "Metal W",
     .parameters = RadleyRows::warheadParameters,
     .bypassId = 11,
     .cabId = 12,
     .placeholders = RadleyRows::placeholders,
     .make = &kernelModel<RadleyRows::RadleyWarheadKernel, RadleyRows::warhead>},
    {.index = 24, .className = "EndelPowerball", .typeName = "Endel Powerball"},
    {.index = 25, .className = "EndelFerrow", .typeName = "Endel E650"},
    {.index = 32, .className = "HaldenKV30", .typeName = "KV30"},
    {.index = 33, .className = "HaldenLorvikIII", .typeName = "Lorvik III"},
    {.index = 34, .className = "HaldenLorvikIV", .typeName = "Lorvik IV"},
    {.index = 50, .className = "CorwinV3M", .typeName = "Corwin V3M"},
    {.index = 51, .className = "SkyHarborJCA100H", .typeName = "Sky Harbor JCA100H"},
    {.index = 52, .className = "RadleyRG100", .typeName = "Penwick 100"},
    {.index = 62, .className = "Boston100", .typeName = "BOSTON 100"},
    {.index = 71, .className = "SkyHarborJCA20H", .typeName = "Sky Harbor JCA20H"},
};
} // namespace

std::span<const ModelRow> Catalogue::highGainAmps()
{
    return rows;
}

} // namespace Models
