// The high-gain amps.
#include "dsp/amps/high-gain/kv30/HaldenKV30Kernel.h"
#include "dsp/engine/ParameterDescriptor.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

namespace Models
{
namespace
{
// The KV30: two channels that never play together, each with its own power model and reverb level.
namespace HaldenKV30Rows
{
using QN::ZRB::FX::VN3::HaldenKV30Kernel;
using namespace Catalogue::RowFormats;

// id, name, format, display kind, engine curve, switch, default, display range, engine range
constexpr ParameterRow parameters[] = {
    {0, "Volume 1", knob, kindLinear, kindLinear, false, 6, 0, 10, 0, 1},
    {1, "Treble 1", knob, kindLinear, kindLinear, false, 7.2f, 0, 10, 0, 1},
    {2, "Bass 1", knob, kindLinear, kindLinear, false, 5.7f, 0, 10, 0, 1},
    {3, "Reverb 1", knob, kindLinear, kindLinear, false, 2.7f, 0, 10, 0, 1},
    {4, "Cut 1", knob, kindLinear, kindLinear, false, 3.4f, 0, 10, 0, 1},
    {5, "Master 1", knob, kindLinear, kindLinear, false, 3.4f, 0, 10, 0, 1},
    {6, "Gain 2", knob, kindLinear, kindLinear, false, 7.2f, 0, 10, 0, 1},
    {7, "Treble 2", knob, kindLinear, kindLinear, false, 5.9f, 0, 10, 0, 1},
    {8, "Bass 2", knob, kindLinear, kindLinear, false, 7.1f, 0, 10, 0, 1},
    {9, "Reverb 2", knob, kindLinear, kindLinear, false, 2, 0, 10, 0, 1},
    {10, "Master 2", knob, kindLinear, kindLinear, false, 7.5f, 0, 10, 0, 1},
    {11, "Channel", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {12, "Cut Master", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {13, "Gain Boost", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {14, "Top Boost", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {15, "Color", whole, kindPlain, kindPlain, false, 1, 0, 2, 0, 2},
    {16, "Power 1", whole, kindPlain, kindPlain, false, 1, 0, 2, 0, 2},
    {17, "Power 2", whole, kindPlain, kindPlain, false, 1, 0, 2, 0, 2},
    {18, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {19, "CabModel", whole, kindPlain, kindLinear, false, 30, 0, 4, 0, 1},
    {20, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
    {21, "Color", whole, kindLinear, kindLinear, false, 1, 0, 1, 0, 1},
    {22, "Power 1", whole, kindLinear, kindLinear, false, 1, 0, 1, 0, 1},
    {23, "Power 2", whole, kindLinear, kindLinear, false, 1, 0, 1, 0, 1},
};
constexpr KnobOf<HaldenKV30Kernel> knobs[] = {
    {0, &HaldenKV30Kernel::setVolume1},
    {1, &HaldenKV30Kernel::setTreble1},
    {2, &HaldenKV30Kernel::setBass1},
    {3, &HaldenKV30Kernel::setReverb1},
    {4, &HaldenKV30Kernel::setCut1},
    {5, &HaldenKV30Kernel::setMaster1},
    {6, &HaldenKV30Kernel::setGain2},
    {7, &HaldenKV30Kernel::setTreble2},
    {8, &HaldenKV30Kernel::setBass2},
    {9, &HaldenKV30Kernel::setReverb2},
    {10, &HaldenKV30Kernel::setMaster2},
    {11, &HaldenKV30Kernel::setChannel, Applied::flagWhenOne},
    {12, &HaldenKV30Kernel::setCutMaster, Applied::flagUnlessOne},
    {13, &HaldenKV30Kernel::setGainBoost, Applied::flagWhenOne},
    {14, &HaldenKV30Kernel::setTopBoost, Applied::flagWhenOne},
    {15, &HaldenKV30Kernel::setColor, Applied::truncated},
    {16, &HaldenKV30Kernel::setPower1, Applied::truncated},
    {17, &HaldenKV30Kernel::setPower2, Applied::truncated},
};
constexpr int placeholders[] = {19, 20, 21, 22, 23};
// Each channel's controls are heard while it plays; Cut 1 while Cut Master is off, Master 1 while it is on.
constexpr KnobCondition conditions[] = {
    {4, 12, 0.0f},  {5, 12, 1.0f},  {0, 11, 0.0f},  {1, 11, 0.0f},  {2, 11, 0.0f},
    {3, 11, 0.0f},  {4, 11, 0.0f},  {5, 11, 0.0f},  {12, 11, 0.0f}, {14, 11, 0.0f},
    {16, 11, 0.0f}, {6, 11, 1.0f},  {7, 11, 1.0f},  {8, 11, 1.0f},  {9, 11, 1.0f},
    {10, 11, 1.0f}, {13, 11, 1.0f}, {15, 11, 1.0f}, {17, 11, 1.0f},
};
constexpr const char* channels[] = {"1", "2"};
constexpr const char* colors[] = {"TWD", "HI 1", "HI 2"};
constexpr const char* powers[] = {"15W", "30W", "40W"};
constexpr ChoiceLabels labels[] = {{11, channels}, {15, colors}, {16, powers}, {17, powers}};
constexpr KernelRecipe<HaldenKV30Kernel> recipe{.knobs = knobs};
} // namespace HaldenKV30Rows

constexpr ModelRow rows[] = {
    {.index = 12, .className = "SalernoSLO100", .typeName = "SLO-100"},
    {.index = 17, .className = "RadleyWarhead", .typeName = "Metal W"},
    {.index = 24, .className = "EndelPowerball", .typeName = "Endel Powerball"},
    {.index = 25, .className = "EndelFerrow", .typeName = "Endel E650"},
    {.index = 32,
     .className = "HaldenKV30",
     .typeName = "KV30",
     .parameters = HaldenKV30Rows::parameters,
     .bypassId = 18,
     .cabId = 19,
     .cabLink = 1.0f,
     .placeholders = HaldenKV30Rows::placeholders,
     .conditions = HaldenKV30Rows::conditions,
     .labels = HaldenKV30Rows::labels,
     .make = &kernelModel<HaldenKV30Rows::HaldenKV30Kernel, HaldenKV30Rows::recipe>},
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
