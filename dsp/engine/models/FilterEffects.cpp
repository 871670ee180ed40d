// The wahs and the envelope filter.
#include "dsp/engine/models/Catalogue.h"

namespace Models
{
namespace
{
constexpr ModelRow rows[] = {
    {.index = 4, .className = "Wah", .typeName = "Wah", .flags = {.tiltSwitchId = 2}},
    {.index = 5, .className = "EnvFilter", .typeName = "EnvFilter"},
    {.index = 39, .className = "Wah46", .typeName = "Wah 46", .flags = {.tiltSwitchId = 2}},
    {.index = 57, .className = "HaldenWah", .typeName = "Wah", .flags = {.tiltSwitchId = 2}},
    {.index = 67, .className = "MorlandContourWah", .typeName = "Morland Contour Wah"},
    {.index = 71, .className = "KrastWah", .typeName = "Krast Wah"},
    {.index = 76, .className = "SelkWah", .typeName = "Selk Wah"},
    {.index = 79, .className = "WendoWah", .typeName = "Wendo Wah"},
};
} // namespace

std::span<const ModelRow> Catalogue::filterEffects()
{
    return rows;
}

} // namespace Models
