// The British crunch and lead amps: each family's rows come from its own header.
#include "dsp/engine/models/Brit9000AmpRows.h"
#include "dsp/engine/models/BritSilverAmpRows.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/MarlowAmpRows.h"
#include "dsp/engine/models/PushPullAmpRows.h"

namespace Models
{
namespace
{
using namespace BritishCrunchRows;

constexpr ModelRow rows[] = {
    varroMarlowAFD,
    varroMarlowJCM,
    marlowJTM45,
    brit9000,
    britSilver,
    redPig,
    britValvePre,
    {.index = 60, .className = "SJ50", .typeName = "SJ50"},
    {.index = 61, .className = "WendoVM", .typeName = "VM"},
    brit8000,
};
} // namespace

std::span<const ModelRow> Catalogue::britishCrunchAmps()
{
    return rows;
}

} // namespace Models
