// The parametric and graphic equalisers.
#include "dsp/engine/models/Catalogue.h"

namespace Models
{
namespace
{
constexpr ModelRow rows[] = {
    {.index = 15, .className = "ParametricEQ", .typeName = "ParaEQ"},
    {.index = 16, .className = "GraphicEQ", .typeName = "GraphicEQ"},
    {.index = 51, .className = "AcousticGraphicEQ", .typeName = "GraphicEQ"},
    {.index = 52, .className = "AcousticParametricEQ", .typeName = "ParaEQ"},
    {.index = 68, .className = "SixBandEQ", .typeName = "6 Band EQ"},
    {.index = 69, .className = "PreEQ3", .typeName = "Pre EQ 3"},
    {.index = 78, .className = "TobrinSelk30EQ", .typeName = "30"},
};
} // namespace

std::span<const ModelRow> Catalogue::eqEffects()
{
    return rows;
}

} // namespace Models
