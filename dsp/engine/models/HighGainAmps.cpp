// The high-gain amps.
#include "dsp/amps/high-gain/boston/Boston100Kernel.h"
#include "dsp/amps/high-gain/powerball/EndelPowerballKernel.h"
#include "dsp/engine/ParameterDescriptor.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

namespace Models
{
namespace
{
// The two-channel Powerball: channel I clean or crunch, channel II lead low or high, each with its own
// knobs; the switches act on the gain networks and tone stacks.
namespace EndelPowerballRow
{
using namespace Catalogue::RowFormats;
using QN::ZRB::FX::VN3::EndelPowerballKernel;

// id, name, format, display kind, engine curve, switch, default, display range, engine range
constexpr ParameterRow parameters[] = {
    {0, "Gain Clean", knob, kindLinear, kindLinear, false, 4.3f, 0, 10, 0, 1},
    {1, "Gain Lead", knob, kindLinear, kindLinear, false, 6.2f, 0, 10, 0, 1},
    {2, "Volume Clean", knob, kindLinear, kindLinear, false, 6.8f, 0, 10, 0, 1},
    {3, "Volume Crunch", knob, kindLinear, kindLinear, false, 5.2f, 0, 10, 0, 1},
    {4, "Volume Low", knob, kindLinear, kindLinear, false, 5.2f, 0, 10, 0, 1},
    {5, "Volume High", knob, kindLinear, kindLinear, false, 5.2f, 0, 10, 0, 1},
    {6, "Bass Clean", knob, kindLinear, kindLinear, false, 4.4f, 0, 10, 0, 1},
    {7, "Bass Lead", knob, kindLinear, kindLinear, false, 6.8f, 0, 10, 0, 1},
    {8, "Middle", knob, kindLinear, kindLinear, false, 2.7f, 0, 10, 0, 1},
    {9, "Middle Open", knob, kindLinear, kindLinear, false, 6, 0, 10, 0, 1},
    {10, "Middle Focused", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {11, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {12, "CabModel", whole, kindPlain, kindLinear, false, 20, 0, 4, 0, 1},
    {13, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
    {14, "Treble Clean", knob, kindLinear, kindLinear, false, 5.5f, 0, 10, 0, 1},
    {15, "Treble Crunch", knob, kindLinear, kindLinear, false, 5.7f, 0, 10, 0, 1},
    {16, "Treble Lead", knob, kindLinear, kindLinear, false, 4.1f, 0, 10, 0, 1},
    {17, "Presence", knob, kindLinear, kindLinear, false, 3.2f, 0, 10, 0, 1},
    {18, "Depth", knob, kindLinear, kindLinear, false, 3, 0, 10, 0, 1},
    {19, "Channel", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {20, "Open Focused", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {21, "Gain Low/High", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {22, "Bright", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {23, "Bottom", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {24, "Bottom Low", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {25, "Bottom High", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {26, "Master", knob, kindLinear, kindLinear, false, 5.1f, 0, 10, 0, 1},
};
constexpr KnobOf<EndelPowerballKernel> knobs[] = {
    {0, &EndelPowerballKernel::setGainClean},
    {1, &EndelPowerballKernel::setGainLead},
    {2, &EndelPowerballKernel::setVolumeClean},
    {3, &EndelPowerballKernel::setVolumeCrunch},
    {4, &EndelPowerballKernel::setVolumeLow},
    {5, &EndelPowerballKernel::setVolumeHigh},
    {6, &EndelPowerballKernel::setBassClean},
    {7, &EndelPowerballKernel::setBassLead},
    {8, &EndelPowerballKernel::setMiddle},
    {9, &EndelPowerballKernel::setMiddleOpen},
    {10, &EndelPowerballKernel::setMiddleFocused},
    {14, &EndelPowerballKernel::setTrebleClean},
    {15, &EndelPowerballKernel::setTrebleCrunch},
    {16, &EndelPowerballKernel::setTrebleLead},
    {17, &EndelPowerballKernel::setPresence},
    {18, &EndelPowerballKernel::setDepth},
    {19, &EndelPowerballKernel::setChannel, Applied::flag},
    {20, &EndelPowerballKernel::setOpenFocused, Applied::flag},
    {21, &EndelPowerballKernel::setGainLowHigh, Applied::flag},
    {22, &EndelPowerballKernel::setBright, Applied::flag},
    {23, &EndelPowerballKernel::setBottom, Applied::flag},
    {24, &EndelPowerballKernel::setBottomLow, Applied::flag},
    {25, &EndelPowerballKernel::setBottomHigh, Applied::flag},
    {26, &EndelPowerballKernel::setMaster},
};
constexpr int placeholders[] = {12, 13};
constexpr const char* channels[] = {"I", "II"};
constexpr const char* voicings[] = {"Open", "Focused"};
constexpr const char* gainModes[] = {"Low", "High"};
constexpr ChoiceLabels labels[] = {{19, channels}, {20, voicings}, {21, gainModes}};
// Channel I's knobs are heard in channel I, the crunch ones in its High mode, "Volume High" in channel
// II's High mode and "Middle Focused" with Focused.
constexpr KnobCondition conditions[] = {
    {0, 19, 0.0f},  {2, 19, 0.0f},  {6, 19, 0.0f},  {8, 19, 0.0f},  {14, 19, 0.0f},
    {22, 19, 0.0f}, {23, 19, 0.0f}, {3, 19, 0.0f},  {3, 21, 1.0f},  {15, 19, 0.0f},
    {15, 21, 1.0f}, {5, 21, 1.0f},  {10, 20, 1.0f},
};
constexpr KernelRecipe<EndelPowerballKernel> recipe{.knobs = knobs};
} // namespace EndelPowerballRow

// The compact BOSTON 100: an input level, four modes, the echo and chorus switches and an output
// attenuation; "Output Gain" and "Mode" are declared a second time as knobs that reach nothing.
namespace Boston100Row
{
using namespace Catalogue::RowFormats;
using QN::ZRB::FX::VN3::Boston100Kernel;

// id, name, format, display kind, engine curve, switch, default, display range, engine range
constexpr ParameterRow parameters[] = {
    {0, "Input Gain", knob, kindLinear, kindLinear, false, 1, 0, 1, 0, 1},
    {1, "Output Gain", whole, kindPlain, kindPlain, false, 0, 0, 2, 0, 2},
    {2, "Mode", whole, kindPlain, kindPlain, false, 0, 0, 3, 0, 3},
    {3, "Echo", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {4, "Chorus", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {5, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {6, "Output Gain", whole, kindLinear, kindLinear, false, 0, 0, 1, 0, 1},
    {7, "Mode", whole, kindLinear, kindLinear, false, 0, 0, 1, 0, 1},
    {8, "CabModel", whole, kindPlain, kindLinear, false, 57, 0, 4, 0, 1},
};
constexpr KnobOf<Boston100Kernel> knobs[] = {
    {0, &Boston100Kernel::setInputGain},
    {1, &Boston100Kernel::setOutputGain, Applied::truncated},
    {2, &Boston100Kernel::setMode, Applied::truncated},
    {3, &Boston100Kernel::setEcho, Applied::flag},
    {4, &Boston100Kernel::setChorus, Applied::flag},
};
constexpr int placeholders[] = {6, 7, 8};
constexpr const char* outputSteps[] = {"MAX", "-5dB", "-10dB"};
constexpr const char* modes[] = {"DIST", "EDGE", "CLN1", "CLN2"};
constexpr const char* offOn[] = {"OFF", "ON"};
constexpr ChoiceLabels labels[] = {{1, outputSteps}, {2, modes}, {3, offOn}, {4, offOn}};
constexpr KernelRecipe<Boston100Kernel> recipe{.knobs = knobs};
} // namespace Boston100Row

constexpr ModelRow rows[] = {
    {.index = 12, .className = "SalernoSLO100", .typeName = "SLO-100"},
    {.index = 17, .className = "RadleyWarhead", .typeName = "Metal W"},
    {.index = 24,
     .className = "EndelPowerball",
     .typeName = "Endel Powerball",
     .parameters = EndelPowerballRow::parameters,
     .bypassId = 11,
     .cabId = 12,
     .cabLink = 1.0f,
     .placeholders = EndelPowerballRow::placeholders,
     .conditions = EndelPowerballRow::conditions,
     .labels = EndelPowerballRow::labels,
     .make = &kernelModel<EndelPowerballRow::EndelPowerballKernel, EndelPowerballRow::recipe>},
    {.index = 25, .className = "EndelFerrow", .typeName = "Endel E650"},
    {.index = 32, .className = "HaldenKV30", .typeName = "KV30"},
    {.index = 33, .className = "HaldenLorvikIII", .typeName = "Lorvik III"},
    {.index = 34, .className = "HaldenLorvikIV", .typeName = "Lorvik IV"},
    {.index = 50, .className = "CorwinV3M", .typeName = "Corwin V3M"},
    {.index = 51, .className = "SkyHarborJCA100H", .typeName = "Sky Harbor JCA100H"},
    {.index = 52, .className = "RadleyRG100", .typeName = "Penwick 100"},
    {.index = 62,
     .className = "Boston100",
     .typeName = "BOSTON 100",
     .parameters = Boston100Row::parameters,
     .bypassId = 5,
     .cabId = 8,
     .placeholders = Boston100Row::placeholders,
     .labels = Boston100Row::labels,
     .make = &kernelModel<Boston100Row::Boston100Kernel, Boston100Row::recipe>},
    {.index = 71, .className = "SkyHarborJCA20H", .typeName = "Sky Harbor JCA20H"},
};
} // namespace

std::span<const ModelRow> Catalogue::highGainAmps()
{
    return rows;
}

} // namespace Models
