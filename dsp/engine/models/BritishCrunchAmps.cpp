// The British crunch and lead amps.
#include "dsp/engine/models/Catalogue.h"

namespace Models
{
namespace
{
constexpr ModelRow rows[] = {
    {.index = 10, .className = "VarroMarlowAFD", .typeName = "AFD 100"},
    {.index = 11, .className = "VarroMarlowJCM", .typeName = "JCM Varro"},
    {.index = 15, .className = "MarlowJTM45", .typeName = "QV Gold"},
    {.index = 56, .className = "Brit9000", .typeName = "Brit 9000"},
    {.index = 57, .className = "BritSilver", .typeName = "Brit Silver"},
    {.index = 58, .className = "RedPig", .typeName = "Red Pig"},
    {.index = 59, .className = "BritValvePre", .typeName = "Brit Valve Pre"},
    {.index = 60, .className = "SJ50", .typeName = "SJ50"},
    {.index = 61, .className = "WendoVM", .typeName = "VM"},
    {.index = 72, .className = "Brit8000", .typeName = "Brit 8000"},
};
} // namespace

std::span<const ModelRow> Catalogue::britishCrunchAmps()
{
    return rows;
}

} // namespace Models
