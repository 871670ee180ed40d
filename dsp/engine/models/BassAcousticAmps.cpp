// The bass and acoustic amps.
#include "dsp/amps/bass-acoustic/heritage/AmblerB15HeritageKernel.h"
#include "dsp/engine/ParameterDescriptor.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

namespace Models
{
namespace
{
// The two-channel tube bass combo with its bias switch.
namespace HeritageRows
{
using namespace Catalogue::RowFormats;
using QN::ZRB::FX::VN3::AmblerB15HeritageKernel;

// Amp 46: "Bias Mode" comes before the knobs, so its default (fixed bias) is set first.
constexpr ParameterRow b15HeritageParameters[] = {
    {0, "Channel Select", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {7, "Bias Mode", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {1, "Bass", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {2, "Treble", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {3, "Volume", knob, kindLinear, kindLinear, false, 6, 0, 10, 0, 1},
    {4, "Bass", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {5, "Treble", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {6, "Volume", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {8, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {9, "CabModel", whole, kindPlain, kindLinear, false, 43, 0, 4, 0, 1},
    {10, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
constexpr KnobOf<AmblerB15HeritageKernel> b15HeritageKnobs[] = {
    {0, &AmblerB15HeritageKernel::setChannelSelect, Applied::flag},
    {7, &AmblerB15HeritageKernel::setBiasMode, Applied::flag},
    {1, &AmblerB15HeritageKernel::setBass1},
    {2, &AmblerB15HeritageKernel::setTreble1},
    {3, &AmblerB15HeritageKernel::setVolume1},
    {4, &AmblerB15HeritageKernel::setBass2},
    {5, &AmblerB15HeritageKernel::setTreble2},
    {6, &AmblerB15HeritageKernel::setVolume2},
};
constexpr int b15HeritagePlaceholders[] = {9, 10};
// Channel 2's controls are heard while Channel Select feeds it.
constexpr KnobCondition b15HeritageConditions[] = {{.id = 4, .whileId = 0, .whilePosition = 1.0f},
                                                   {.id = 5, .whileId = 0, .whilePosition = 1.0f},
                                                   {.id = 6, .whileId = 0, .whilePosition = 1.0f}};
constexpr KernelRecipe<AmblerB15HeritageKernel> b15Heritage{.knobs = b15HeritageKnobs};
} // namespace HeritageRows

constexpr ModelRow rows[] = {
    {.index = 4, .className = "Bass", .typeName = "BassAmp"},
    {.index = 13, .className = "AmblerB15W", .typeName = "B-15R"},
    {.index = 26, .className = "AmblerSVT4Pro", .typeName = "SVT 4 Pro"},
    {.index = 27, .className = "AcousticSolidStateFree", .typeName = "Solid State 1"},
    {.index = 28, .className = "AcousticSolidStateFull", .typeName = "Solid State 2"},
    {.index = 29, .className = "AcousticTube", .typeName = "Tube"},
    {.index = 37, .className = "Acoustic360", .typeName = "360 Bass"},
    {.index = 45, .className = "AmblerSVTVR", .typeName = "SVT-VR"},
    {.index = 46,
     .className = "AmblerB15Heritage",
     .typeName = "B15 Portaflex",
     .parameters = HeritageRows::b15HeritageParameters,
     .bypassId = 8,
     .cabId = 9,
     .placeholders = HeritageRows::b15HeritagePlaceholders,
     .conditions = HeritageRows::b15HeritageConditions,
     .make = &kernelModel<HeritageRows::AmblerB15HeritageKernel, HeritageRows::b15Heritage>},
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
