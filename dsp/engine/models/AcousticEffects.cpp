// The acoustic effects: simulator, 12-string, bass maker and body modeler.
#include "dsp/engine/models/Catalogue.h"

namespace Models
{
namespace
{
constexpr ModelRow rows[] = {
    {.index = 45, .className = "AcousticSimulator", .typeName = "Acoustic Sim"},
    {.index = 47, .className = "Acoustic12String", .typeName = "12 String"},
    {.index = 48, .className = "AcousticBassMaker", .typeName = "Bass Maker"},
    {.index = 49, .className = "AcousticBodyModeler", .typeName = "Body Modeler"},
};
} // namespace

std::span<const ModelRow> Catalogue::acousticEffects()
{
    return rows;
}

} // namespace Models
