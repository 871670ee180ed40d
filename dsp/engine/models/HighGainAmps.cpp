// The high-gain amps.
#include "dsp/amps/high-gain/corwin/CorwinV3MKernel.h"
#include "dsp/engine/ParameterDescriptor.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

#include <array>

namespace Models
{
namespace
{
// The Corwin head: three channels, each with its drive mode, Gain, Eqx and tone knobs; a shared boost,
// power select, Master and reverb.
namespace CorwinV3MRow
{
using QN::ZRB::FX::VN3::CorwinV3MKernel;
using namespace Catalogue::RowFormats;
constexpr const char* tenth = "%1.1f";

// id, name, format, display kind, engine curve, switch, default, display range, engine range
constexpr ParameterRow parameters[] = {
    {0, "Channel", whole, kindPlain, kindPlain, false, 0, 0, 2, 0, 2},
    {1, "Drive Mode", whole, kindPlain, kindPlain, false, 1, 0, 2, 0, 2},
    {2, "Gain", tenth, kindLinear, kindLinear, false, 5.46875f, 0, 10, 0, 1},
    {3, "Eqx", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {4, "Bass", tenth, kindLinear, kindLinear, false, 2.5f, 0, 10, 0, 1},
    {5, "Mid", tenth, kindLinear, kindLinear, false, 7.34375f, 0, 10, 0, 1},
    {6, "Treble", tenth, kindLinear, kindLinear, false, 7.73438f, 0, 10, 0, 1},
    {7, "Presence", tenth, kindLinear, kindLinear, false, 7.34375f, 0, 10, 0, 1},
    {8, "Volume", tenth, kindLinear, kindLinear, false, 6.09375f, 0, 10, 0, 1},
    {9, "Drive Mode", whole, kindPlain, kindPlain, false, 2, 0, 2, 0, 2},
    {10, "Gain", tenth, kindLinear, kindLinear, false, 4.14063f, 0, 10, 0, 1},
    {11, "Eqx", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {12, "Bass", tenth, kindLinear, kindLinear, false, 5.3125f, 0, 10, 0, 1},
    {13, "Mid", tenth, kindLinear, kindLinear, false, 7.26563f, 0, 10, 0, 1},
    {14, "Treble", tenth, kindLinear, kindLinear, false, 7.26563f, 0, 10, 0, 1},
    {15, "Presence", tenth, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {16, "Volume", tenth, kindLinear, kindLinear, false, 8.51563f, 0, 10, 0, 1},
    {17, "Drive Mode", whole, kindPlain, kindPlain, false, 0, 0, 2, 0, 2},
    {18, "Gain", tenth, kindLinear, kindLinear, false, 6.79688f, 0, 10, 0, 1},
    {19, "Eqx", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {20, "Bass", tenth, kindLinear, kindLinear, false, 5.54688f, 0, 10, 0, 1},
    {21, "Mid", tenth, kindLinear, kindLinear, false, 7.34375f, 0, 10, 0, 1},
    {22, "Treble", tenth, kindLinear, kindLinear, false, 8.125f, 0, 10, 0, 1},
    {23, "Presence", tenth, kindLinear, kindLinear, false, 7.89063f, 0, 10, 0, 1},
    {24, "Volume", tenth, kindLinear, kindLinear, false, 3.28125f, 0, 10, 0, 1},
    {25, "Boost", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {26, "Boost Level", tenth, kindLinear, kindLinear, false, 6.09375f, 0, 10, 0, 6},
    {27, "Power Select", whole, kindPlain, kindPlain, false, 1, 2, 0, 2, 0},
    {28, "Master", tenth, kindLinear, kindLinear, false, 4.84375f, 0, 10, 0, 1},
    {29, "Reverb", tenth, kindLinear, kindLinear, false, 0.703125f, 0, 10, 0, 1},
    {30, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {33, "", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {34, "", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {31, "CabModel", whole, kindPlain, kindLinear, false, 45, 0, 4, 0, 1},
    {32, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
// Each channel's knobs at its ids: the first of its eight ids, then Drive Mode, Gain, Eqx, Bass, Mid,
// Treble, Presence and Volume in turn.
template <int C> constexpr std::array<KnobOf<CorwinV3MKernel>, 8> channelKnobs()
{
    constexpr int first = 1 + 8 * C;
    return {{{first, &CorwinV3MKernel::setDriveMode<C>, Applied::truncated},
             {first + 1, &CorwinV3MKernel::setGain<C>},
             {first + 2, &CorwinV3MKernel::setEqx<C>, Applied::flag},
             {first + 3, &CorwinV3MKernel::setBass<C>},
             {first + 4, &CorwinV3MKernel::setMid<C>},
             {first + 5, &CorwinV3MKernel::setTreble<C>},
             {first + 6, &CorwinV3MKernel::setPresence<C>},
             {first + 7, &CorwinV3MKernel::setVolume<C>}}};
}
constexpr auto knobs = []
{
    std::array<KnobOf<CorwinV3MKernel>, 30> all{};
    all[0] = {0, &CorwinV3MKernel::setChannel, Applied::truncated};
    const std::array<std::array<KnobOf<CorwinV3MKernel>, 8>, 3> channels{channelKnobs<0>(), channelKnobs<1>(),
                                                                         channelKnobs<2>()};
    for (size_t c = 0; c < 3; ++c)
        for (size_t k = 0; k < 8; ++k)
            all[1 + 8 * c + k] = channels[c][k];
    all[25] = {25, &CorwinV3MKernel::setBoost, Applied::flag};
    all[26] = {26, &CorwinV3MKernel::setBoostLevel};
    all[27] = {27, &CorwinV3MKernel::setPowerSelect, Applied::truncated};
    all[28] = {28, &CorwinV3MKernel::setMaster};
    all[29] = {29, &CorwinV3MKernel::setReverb};
    return all;
}();
constexpr int placeholders[] = {31, 32, 33, 34};
// The knobs of channels 1 and 2 are heard on their channels (the selector takes its plain value).
constexpr auto conditions = []
{
    std::array<KnobCondition, 16> all{};
    for (int k = 0; k < 8; ++k)
    {
        all[size_t(k)] = {.id = 9 + k, .whileId = 0, .whilePosition = 1.0f};
        all[size_t(8 + k)] = {.id = 17 + k, .whileId = 0, .whilePosition = 2.0f};
    }
    return all;
}();
constexpr KernelRecipe<CorwinV3MKernel> recipe{.knobs = knobs};
} // namespace CorwinV3MRow

constexpr ModelRow rows[] = {
    {.index = 12, .className = "SalernoSLO100", .typeName = "SLO-100"},
    {.index = 17, .className = "RadleyWarhead", .typeName = "Metal W"},
    {.index = 24, .className = "EndelPowerball", .typeName = "Endel Powerball"},
    {.index = 25, .className = "EndelFerrow", .typeName = "Endel E650"},
    {.index = 32, .className = "HaldenKV30", .typeName = "KV30"},
    {.index = 33, .className = "HaldenLorvikIII", .typeName = "Lorvik III"},
    {.index = 34, .className = "HaldenLorvikIV", .typeName = "Lorvik IV"},
    {.index = 50,
     .className = "CorwinV3M",
     .typeName = "Corwin V3M",
     .parameters = CorwinV3MRow::parameters,
     .bypassId = 30,
     .cabId = 31,
     .placeholders = CorwinV3MRow::placeholders,
     .conditions = CorwinV3MRow::conditions,
     .make = &kernelModel<CorwinV3MRow::CorwinV3MKernel, CorwinV3MRow::recipe>},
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
