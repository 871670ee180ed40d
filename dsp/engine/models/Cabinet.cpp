// The cabinet: one model, always built.
#include "dsp/engine/cab/CabModel.h"
#include "dsp/engine/models/Catalogue.h"

namespace Models
{
namespace
{
// The second and third placement coordinates of each microphone are kept for the screens and presets.
constexpr int placeholders[] = {4, 5, 9, 10};
// The tweeter's level is heard on the cabinet that has a tweeter.
constexpr KnobCondition conditions[] = {{13, 0, float(CabModel::tweeterCabinet)}};
} // namespace

const ModelRow& Catalogue::cabinet()
{
    static const ModelRow row{.index = 0,
                              .className = "CabModel",
                              .typeName = CabModel::typeName,
                              .parameters = CabModel::parameterTable(),
                              .bypassId = CabModel::bypassId,
                              .placeholders = placeholders,
                              .conditions = conditions,
                              .make = &ownModel<CabModel>};
    return row;
}

} // namespace Models
