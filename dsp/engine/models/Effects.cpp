// The empty effect: the row of a section that holds no effect.
#include "dsp/engine/ModelFactorySet.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/Empty.h"

namespace Models
{
namespace
{
constexpr ModelRow rows[] = {
    {.index = emptyEffectIndex,
     .className = "Empty",
     .typeName = Empty::typeName,
     .parameters = Empty::parameterTable,
     .bypassId = Empty::bypassId,
     .make = &Catalogue::ownModel<Empty>},
};
} // namespace

std::span<const ModelRow> Catalogue::effects()
{
    return rows;
}

} // namespace Models
