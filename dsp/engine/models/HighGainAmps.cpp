// The high-gain amps.
#include "dsp/amps/high-gain/radley/RadleyRG100Kernel.h"
#include "dsp/amps/high-gain/radley/RadleyWarheadKernel.h"
#include "dsp/amps/high-gain/salerno/SalernoSLO100Kernel.h"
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

using QN::ZRB::FX::VN3::SalernoSLO100Kernel;
constexpr ParameterRow sloParameters[] = {
    {0, "Gain", knob, kindLinear, kindLinear, false, 8.6f, 0, 11, 0, 1},
    {1, "Crunch", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {2, "Bright", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {3, "Drive Switch", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {4, "Drive Gain", knob, kindLinear, kindLinear, false, 8.4f, 0, 11, 0, 1},
    {5, "Bass", knob, kindLinear, kindLinear, false, 11, 0, 11, 0, 1},
    {6, "Middle", knob, kindLinear, kindLinear, false, 2.4f, 0, 11, 0, 1},
    {7, "Treble", knob, kindLinear, kindLinear, false, 3.6f, 0, 11, 0, 1},
    {8, "Master", knob, kindLinear, kindLinear, false, 11, 0, 11, 0, 1},
    {9, "Drive Master", knob, kindLinear, kindLinear, false, 8.9f, 0, 11, 0, 1},
    {10, "Presence", knob, kindLinear, kindLinear, false, 6.2f, 0, 11, 0, 1},
    {11, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {12, "CabModel", whole, kindPlain, kindLinear, false, 22, 0, 4, 0, 1},
    {13, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
constexpr KnobOf<SalernoSLO100Kernel> sloKnobs[] = {
    {0, &SalernoSLO100Kernel::setGain},
    {1, &SalernoSLO100Kernel::setCrunch, Applied::flag},
    {2, &SalernoSLO100Kernel::setBright, Applied::flag},
    {3, &SalernoSLO100Kernel::setDriveSwitch, Applied::flag},
    {4, &SalernoSLO100Kernel::setDriveGain},
    {5, &SalernoSLO100Kernel::setBass},
    {6, &SalernoSLO100Kernel::setMiddle},
    {7, &SalernoSLO100Kernel::setTreble},
    {8, &SalernoSLO100Kernel::setMaster},
    {9, &SalernoSLO100Kernel::setDriveMaster},
    {10, &SalernoSLO100Kernel::setPresence},
};
// Drive Gain and Drive Master play with the Drive Switch on, Master with it off.
constexpr KnobCondition sloConditions[] = {{.id = 4, .whileId = 3, .whilePosition = 1.0f},
                                           {.id = 9, .whileId = 3, .whilePosition = 1.0f},
                                           {.id = 8, .whileId = 3, .whilePosition = 0.0f}};
constexpr KernelRecipe<SalernoSLO100Kernel> slo{.knobs = sloKnobs};

// The solid-state head declares Pull and Channel after Reverb, so their defaults reach it last.
using QN::ZRB::FX::VN3::RadleyRG100Kernel;
constexpr const char* rgKnob = "%1.1f";
constexpr ParameterRow rgParameters[] = {
    {0, "Input", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {2, "Gain CH1", rgKnob, kindLinear, kindLinear, false, 9, 0, 10, 0, 1},
    {3, "Gain CH2", rgKnob, kindLinear, kindLinear, false, 10, 0, 10, 0, 1},
    {4, "Volume CH1", rgKnob, kindLinear, kindLinear, false, 10, 0, 10, 0, 1},
    {5, "Volume CH2", rgKnob, kindLinear, kindLinear, false, 7, 0, 10, 0, 1},
    {7, "Bass", rgKnob, kindLinear, kindLinear, false, 7, 0, 10, 0, 1},
    {8, "Middle", rgKnob, kindLinear, kindLinear, false, 4, 0, 10, 0, 1},
    {9, "Treble", rgKnob, kindLinear, kindLinear, false, 3, 0, 10, 0, 1},
    {10, "Presence", rgKnob, kindLinear, kindLinear, false, 9, 0, 10, 0, 1},
    {11, "Reverb", rgKnob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {6, "Pull", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {1, "Channel", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {12, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {13, "CabModel", whole, kindPlain, kindLinear, false, 46, 0, 4, 0, 1},
    {14, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
constexpr KnobOf<RadleyRG100Kernel> rgKnobs[] = {
    {0, &RadleyRG100Kernel::setInput, Applied::truncated},
    {1, &RadleyRG100Kernel::setChannel, Applied::truncated},
    {2, &RadleyRG100Kernel::setGainCH1},
    {3, &RadleyRG100Kernel::setGainCH2},
    {4, &RadleyRG100Kernel::setVolumeCH1},
    {5, &RadleyRG100Kernel::setVolumeCH2},
    {6, &RadleyRG100Kernel::setPull, Applied::flag},
    {7, &RadleyRG100Kernel::setBass},
    {8, &RadleyRG100Kernel::setMiddle},
    {9, &RadleyRG100Kernel::setTreble},
    {10, &RadleyRG100Kernel::setPresence},
    {11, &RadleyRG100Kernel::setReverb},
};
constexpr int rgPlaceholders[] = {13, 14};
constexpr const char* rgChannels[] = {"CH1", "CH2"};
constexpr ChoiceLabels rgLabels[] = {{1, rgChannels}};
// Each channel's Gain and Volume play on that channel; Pull is heard on CH2.
constexpr KnobCondition rgConditions[] = {{.id = 2, .whileId = 1, .whilePosition = 0.0f},
                                          {.id = 4, .whileId = 1, .whilePosition = 0.0f},
                                          {.id = 3, .whileId = 1, .whilePosition = 1.0f},
                                          {.id = 5, .whileId = 1, .whilePosition = 1.0f},
                                          {.id = 6, .whileId = 1, .whilePosition = 1.0f}};
constexpr KernelRecipe<RadleyRG100Kernel> rg100{.knobs = rgKnobs};
} // namespace RadleyRows

constexpr ModelRow rows[] = {
    {.index = 12,
     .className = "SalernoSLO100",
     .typeName = "SLO-100",
     .parameters = RadleyRows::sloParameters,
     .bypassId = 11,
     .cabId = 12,
     .cabLink = 1.0f,
     .placeholders = RadleyRows::placeholders,
     .conditions = RadleyRows::sloConditions,
     .make = &kernelModel<RadleyRows::SalernoSLO100Kernel, RadleyRows::slo>},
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
    {.index = 52,
     .className = "RadleyRG100",
     .typeName = "Penwick 100",
     .parameters = RadleyRows::rgParameters,
     .bypassId = 12,
     .cabId = 13,
     .placeholders = RadleyRows::rgPlaceholders,
     .conditions = RadleyRows::rgConditions,
     .labels = RadleyRows::rgLabels,
     .make = &kernelModel<RadleyRows::RadleyRG100Kernel, RadleyRows::rg100>},
    {.index = 62, .className = "Boston100", .typeName = "BOSTON 100"},
    {.index = 71, .className = "SkyHarborJCA20H", .typeName = "Sky Harbor JCA20H"},
};
} // namespace

std::span<const ModelRow> Catalogue::highGainAmps()
{
    return rows;
}

} // namespace Models
