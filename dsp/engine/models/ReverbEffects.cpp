// The reverbs.
#include "dsp/engine/models/Catalogue.h"

namespace Models
{
namespace
{
constexpr ModelRow rows[] = {
    {.index = 14, .className = "Reverb", .typeName = "Reverb"},
};
} // namespace

std::span<const ModelRow> Catalogue::reverbEffects()
{
    return rows;
}

} // namespace Models
