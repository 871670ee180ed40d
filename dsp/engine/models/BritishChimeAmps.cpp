// The British chime and vintage amps.
#include "dsp/amps/british-chime/tamber/TamberCrestline50Kernel.h"
#include "dsp/amps/british-chime/tamber/TamberGW30Kernel.h"
#include "dsp/amps/british-chime/tamber/TamberPairbrelKernel.h"
#include "dsp/amps/british-chime/tamber/TamberTV50Kernel.h"
#include "dsp/amps/british-chime/tamber/TamberWimbrelKernel.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

namespace Models
{
namespace
{
// The Tamber heads.
namespace TamberRows
{
using namespace Catalogue::RowFormats;
using QN::ZRB::FX::VN3::TamberCrestline50Kernel;
using QN::ZRB::FX::VN3::TamberGW30Kernel;
using QN::ZRB::FX::VN3::TamberPairbrelKernel;
using QN::ZRB::FX::VN3::TamberTV50Kernel;
using QN::ZRB::FX::VN3::TamberWimbrelKernel;

// Amp 20: one channel, Gain before the tone stack and Drive after it.
constexpr ParameterRow tv50Parameters[] = {
    {0, "Volume", knob, kindLinear, kindLinear, false, 3.9f, 0, 10, 0, 1},
    {1, "Drive", knob, kindLinear, kindLinear, false, 8.6f, 0, 10, 0, 1},
    {2, "Bass", knob, kindLinear, kindLinear, false, 4.8f, 0, 10, 0, 1},
    {3, "Middle", knob, kindLinear, kindLinear, false, 4.7f, 0, 10, 0, 1},
    {4, "Treble", knob, kindLinear, kindLinear, false, 7.5f, 0, 10, 0, 1},
    {5, "Gain", knob, kindLinear, kindLinear, false, 5.1f, 0, 10, 0, 1},
    {6, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {7, "CabModel", whole, kindPlain, kindLinear, false, 15, 0, 4, 0, 1},
    {8, "MicModel", whole, kindPlain, kindLinear, false, 1, 0, 1, 0, 1},
};
constexpr KnobOf<TamberTV50Kernel> tv50Knobs[] = {
    {0, &TamberTV50Kernel::setVolume}, {1, &TamberTV50Kernel::setDrive},  {2, &TamberTV50Kernel::setBass},
    {3, &TamberTV50Kernel::setMiddle}, {4, &TamberTV50Kernel::setTreble}, {5, &TamberTV50Kernel::setGain},
};
constexpr int tv50Placeholders[] = {7, 8};
constexpr KernelRecipe<TamberTV50Kernel> tv50{.knobs = tv50Knobs};

// Amp 49: two channels of Volume, Tone and Gain, chosen by Channel; Power picks 7 W or 15 W.
constexpr ParameterRow pairbrelParameters[] = {
    {0, "Volume", knob, kindLinear, kindLinear, false, 3.40625f, 0, 10, 0, 1},
    {2, "Tone", knob, kindLinear, kindLinear, false, 9.0625f, 0, 10, 0, 1},
    {1, "Gain", knob, kindLinear, kindLinear, false, 6.71875f, 0, 10, 0, 1},
    {3, "Volume", knob, kindLinear, kindLinear, false, 4.14063f, 0, 10, 0, 1},
    {5, "Tone", knob, kindLinear, kindLinear, false, 5.9375f, 0, 10, 0, 1},
    {4, "Gain", knob, kindLinear, kindLinear, false, 7.42188f, 0, 10, 0, 1},
    {6, "Power", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {7, "Channel", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {8, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {9, "CabModel", whole, kindPlain, kindLinear, false, 16, 0, 4, 0, 1},
    {10, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
constexpr KnobOf<TamberPairbrelKernel> pairbrelKnobs[] = {
    {0, &TamberPairbrelKernel::setChannel0Volume}, {1, &TamberPairbrelKernel::setChannel0Gain},
    {2, &TamberPairbrelKernel::setChannel0Tone},   {3, &TamberPairbrelKernel::setChannel1Volume},
    {4, &TamberPairbrelKernel::setChannel1Gain},   {5, &TamberPairbrelKernel::setChannel1Tone},
    {6, &TamberPairbrelKernel::setPower},          {7, &TamberPairbrelKernel::setChannel},
};
// Each channel's knobs are heard on their channel.
constexpr KnobCondition pairbrelConditions[] = {
    {.id = 0, .whileId = 7, .whilePosition = 0.0f}, {.id = 1, .whileId = 7, .whilePosition = 0.0f},
    {.id = 2, .whileId = 7, .whilePosition = 0.0f}, {.id = 3, .whileId = 7, .whilePosition = 1.0f},
    {.id = 4, .whileId = 7, .whilePosition = 1.0f}, {.id = 5, .whileId = 7, .whilePosition = 1.0f},
};
constexpr const char* pairbrelPowers[] = {"7 W", "15 W"};
constexpr ChoiceLabels pairbrelLabels[] = {{6, pairbrelPowers}};
constexpr int pairbrelPlaceholders[] = {9, 10};
constexpr KernelRecipe<TamberPairbrelKernel> pairbrel{.knobs = pairbrelKnobs};

// Amp 19: one channel, Gain between the first two stages, Volume before the third.
constexpr ParameterRow gw30Parameters[] = {
    {0, "Gain", knob, kindLinear, kindLinear, false, 7.5f, 0, 10, 0, 1},
    {1, "Bass", knob, kindLinear, kindLinear, false, 5.9f, 0, 10, 0, 1},
    {2, "Middle", knob, kindLinear, kindLinear, false, 7.9f, 0, 10, 0, 1},
    {3, "Treble", knob, kindLinear, kindLinear, false, 7.6f, 0, 10, 0, 1},
    {4, "Volume", knob, kindLinear, kindLinear, false, 5.4f, 0, 10, 0, 1},
    {5, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {6, "CabModel", whole, kindPlain, kindLinear, false, 18, 0, 4, 0, 1},
    {7, "MicModel", whole, kindPlain, kindLinear, false, 1, 0, 1, 0, 1},
};
constexpr KnobOf<TamberGW30Kernel> gw30Knobs[] = {
    {0, &TamberGW30Kernel::setGain},   {1, &TamberGW30Kernel::setBass},   {2, &TamberGW30Kernel::setMiddle},
    {3, &TamberGW30Kernel::setTreble}, {4, &TamberGW30Kernel::setVolume},
};
constexpr int gw30Placeholders[] = {6, 7};
constexpr KernelRecipe<TamberGW30Kernel> gw30{.knobs = gw30Knobs};

// Amp 23: Volume, Tone, Gain and the Output switch, 7 W or 15 W.
constexpr ParameterRow wimbrelParameters[] = {
    {0, "Volume", knob, kindLinear, kindLinear, false, 5.9f, 0, 10, 0, 1},
    {1, "Tone", knob, kindLinear, kindLinear, false, 4.9f, 0, 10, 0, 1},
    {2, "Gain", knob, kindLinear, kindLinear, false, 9.2f, 0, 10, 0, 1},
    {3, "Output", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {4, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {5, "CabModel", whole, kindPlain, kindLinear, false, 16, 0, 4, 0, 1},
    {6, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
constexpr KnobOf<TamberWimbrelKernel> wimbrelKnobs[] = {
    {0, &TamberWimbrelKernel::setVolume},
    {1, &TamberWimbrelKernel::setTone},
    {2, &TamberWimbrelKernel::setGain},
    {3, &TamberWimbrelKernel::setOutput, Applied::truncated},
};
constexpr const char* wimbrelOutputs[] = {"7 W", "15 W"};
constexpr ChoiceLabels wimbrelLabels[] = {{3, wimbrelOutputs}};
constexpr int wimbrelPlaceholders[] = {5, 6};
constexpr KernelRecipe<TamberWimbrelKernel> wimbrel{.knobs = wimbrelKnobs};

// Amp 21: one channel with four stages, a linear Volume and the spring reverb.
constexpr ParameterRow crestlineParameters[] = {
    {0, "Gain", knob, kindLinear, kindLinear, false, 8.8f, 0, 10, 0, 1},
    {1, "Volume", knob, kindLinear, kindLinear, false, 7.5f, 0, 10, 0, 1},
    {2, "Reverb", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {3, "Bass", knob, kindLinear, kindLinear, false, 7.7f, 0, 10, 0, 1},
    {4, "Middle", knob, kindLinear, kindLinear, false, 3.6f, 0, 10, 0, 1},
    {5, "Treble", knob, kindLinear, kindLinear, false, 3.2f, 0, 10, 0, 1},
    {6, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {7, "CabModel", whole, kindPlain, kindLinear, false, 17, 0, 4, 0, 1},
    {8, "MicModel", whole, kindPlain, kindLinear, false, 1, 0, 1, 0, 1},
};
constexpr KnobOf<TamberCrestline50Kernel> crestlineKnobs[] = {
    {0, &TamberCrestline50Kernel::setGain},   {1, &TamberCrestline50Kernel::setVolume},
    {2, &TamberCrestline50Kernel::setReverb}, {3, &TamberCrestline50Kernel::setBass},
    {4, &TamberCrestline50Kernel::setMiddle}, {5, &TamberCrestline50Kernel::setTreble},
};
constexpr int crestlinePlaceholders[] = {7, 8};
constexpr KernelRecipe<TamberCrestline50Kernel> crestline{.knobs = crestlineKnobs};
} // namespace TamberRows

constexpr ModelRow rows[] = {
    {.index = 18, .className = "TamberGW200", .typeName = "Tamber GW200"},
    {.index = 19,
     .className = "TamberGW30",
     .typeName = "Tamber GW30",
     .parameters = TamberRows::gw30Parameters,
     .bypassId = 5,
     .cabId = 6,
     .cabLink = 1.0f,
     .placeholders = TamberRows::gw30Placeholders,
     .make = &kernelModel<TamberRows::TamberGW30Kernel, TamberRows::gw30>},
    {.index = 20,
     .className = "TamberTV50",
     .typeName = "Tamber TV50",
     .parameters = TamberRows::tv50Parameters,
     .bypassId = 6,
     .cabId = 7,
     .cabLink = 1.0f,
     .placeholders = TamberRows::tv50Placeholders,
     .make = &kernelModel<TamberRows::TamberTV50Kernel, TamberRows::tv50>},
    {.index = 21,
     .className = "TamberCrestline50",
     .typeName = "Tamber Crestline",
     .parameters = TamberRows::crestlineParameters,
     .bypassId = 6,
     .cabId = 7,
     .cabLink = 1.0f,
     .placeholders = TamberRows::crestlinePlaceholders,
     .make = &kernelModel<TamberRows::TamberCrestline50Kernel, TamberRows::crestline>},
    {.index = 22, .className = "TamberBoomhall200", .typeName = "Tamber Boomhall200"},
    {.index = 23,
     .className = "TamberWimbrel",
     .typeName = "Tamber Wimbrel",
     .parameters = TamberRows::wimbrelParameters,
     .bypassId = 4,
     .cabId = 5,
     .cabLink = 1.0f,
     .placeholders = TamberRows::wimbrelPlaceholders,
     .labels = TamberRows::wimbrelLabels,
     .make = &kernelModel<TamberRows::TamberWimbrelKernel, TamberRows::wimbrel>},
    {.index = 35, .className = "BritishCopper30TB", .typeName = "British Copper 30TB"},
    {.index = 49,
     .className = "TamberPairbrel",
     .typeName = "Tamber Pair Brel",
     .parameters = TamberRows::pairbrelParameters,
     .bypassId = 8,
     .cabId = 9,
     .placeholders = TamberRows::pairbrelPlaceholders,
     .conditions = TamberRows::pairbrelConditions,
     .labels = TamberRows::pairbrelLabels,
     .make = &kernelModel<TamberRows::TamberPairbrelKernel, TamberRows::pairbrel>},
    {.index = 54, .className = "XJTripleAC30", .typeName = "XJ 30"},
    {.index = 55, .className = "XJOrbel", .typeName = "XJ OQ"},
};
} // namespace

std::span<const ModelRow> Catalogue::britishChimeAmps()
{
    return rows;
}

} // namespace Models
