// The British chime and vintage amps.
#include "dsp/engine/models/Catalogue.h"

namespace Models
{
namespace
{
constexpr ModelRow rows[] = {
    {.index = 18, .className = "TamberGW200", .typeName = "Tamber GW200"},
    {.index = 19, .className = "TamberGW30", .typeName = "Tamber GW30"},
    {.index = 20, .className = "TamberTV50", .typeName = "Tamber TV50"},
    {.index = 21, .className = "TamberCrestline50", .typeName = "Tamber Crestline"},
    {.index = 22, .className = "TamberBoomhall200", .typeName = "Tamber Boomhall200"},
    {.index = 23, .className = "TamberWimbrel", .typeName = "Tamber Wimbrel"},
    {.index = 35, .className = "BritishCopper30TB", .typeName = "British Copper 30TB"},
    {.index = 49, .className = "TamberPairbrel", .typeName = "Tamber Pair Brel"},
    {.index = 54, .className = "XJTripleAC30", .typeName = "XJ 30"},
    {.index = 55, .className = "XJOrbel", .typeName = "XJ OQ"},
};
} // namespace

std::span<const ModelRow> Catalogue::britishChimeAmps()
{
    return rows;
}

} // namespace Models
