// The bass and acoustic amps.
#include "dsp/engine/models/Catalogue.h"

namespace Models
{
namespace
{
constexpr ModelRow rows[] = {
    {.index = 4, .className = "Bass", .typeName = "BassAmp"},
    {.index = 13, .className = "AmblerB15W", .typeName = "B-15R"},
    {.index = 26, .className = "AmblerSVT4Pro", .typeName = "SVT 4 Pro"},
    {.index = 27, .className = "AcousticSolidStateFree", .typeName = "Solid State 1"},
    {.index = 28, .className = "AcousticSolidStateFull", .typeName = "Solid State 2"},
    {.index = 29, .className = "AcousticTube", .typeName = "Tube"},
    {.index = 37, .className = "Acoustic360", .typeName = "360 Bass"},
    {.index = 45, .className = "AmblerSVTVR", .typeName = "SVT-VR"},
    {.index = 46, .className = "AmblerB15Heritage", .typeName = "B15 Portaflex"},
    {.index = 47, .className = "AmblerV4BR", .typeName = "V-4B"},
    {.index = 63, .className = "KVL500", .typeName = "KVL-500"},
    {.index = 64, .className = "KVLCL", .typeName = "KVL CL"},
    {.index = 65, .className = "GW150MB", .typeName = "GarrowKessel150MB"},
    {.index = 66, .className = "TrellisArdenAH250", .typeName = "GreenBA250"},
    {.index = 67, .className = "QV1200", .typeName = "Solis 1200s"},
};
} // namespace

std::span<const ModelRow> Catalogue::bassAcousticAmps()
{
    return rows;
}

} // namespace Models
