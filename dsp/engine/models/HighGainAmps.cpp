// The high-gain amps.
#include "dsp/engine/models/Catalogue.h"

namespace Models
{
namespace
{
constexpr ModelRow rows[] = {
    {.index = 12, .className = "SalernoSLO100", .typeName = "SLO-100"},
    {.index = 17, .className = "RadleyWarhead", .typeName = "Metal W"},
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
