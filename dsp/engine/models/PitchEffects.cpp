// The pitch shifters, the harmoniser and the octavers.
#include "dsp/engine/models/Catalogue.h"

namespace Models
{
namespace
{
constexpr ModelRow rows[] = {
    {.index = 9, .className = "Octaver", .typeName = "Octaver"},
    {.index = 22, .className = "Double", .typeName = "Double", .flags = {.heavyCpu = true}},
    {.index = 24, .className = "Choir", .typeName = "Choir", .flags = {.heavyCpu = true}},
    {.index = 25, .className = "PitchFix", .typeName = "PitchFix", .flags = {.heavyCpu = true}},
    {.index = 26, .className = "Morph", .typeName = "Morph", .flags = {.heavyCpu = true}},
    {.index = 29, .className = "VarroOctoBlue", .typeName = "Octo Blue"},
    {.index = 37, .className = "Octavia", .typeName = "OctaV"},
    {.index = 40, .className = "Whammy", .typeName = "Wharmonator", .flags = {.heavyCpu = true, .tiltSwitchId = 5}},
    {.index = 85, .className = "KVLOCT", .typeName = "KVL OCT"},
};
} // namespace

std::span<const ModelRow> Catalogue::pitchEffects()
{
    return rows;
}

} // namespace Models
