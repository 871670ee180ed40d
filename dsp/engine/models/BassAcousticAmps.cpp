// The bass and acoustic amps.
#include "dsp/amps/bass-acoustic/qv1200/QV1200Kernel.h"
#include "dsp/amps/bass-acoustic/tubebass/AmblerSVTVRKernel.h"
#include "dsp/amps/bass-acoustic/tubebass/AmblerV4BRKernel.h"
#include "dsp/engine/ParameterDescriptor.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

namespace Models
{
namespace
{
// The all-tube bass heads on the shared pentode power amp, and the tube head with tremolo and reverb.
namespace TubeBassRows
{
using namespace Catalogue::RowFormats;
using QN::ZRB::FX::VN3::AmblerSVTVRKernel;
using QN::ZRB::FX::VN3::AmblerV4BRKernel;

// Amp 45: Bright and Channel Select route the input together; "Mid" shows -10..10 over its engine 0..1;
// the last three knobs reach no sound.
constexpr ParameterRow svtvrParameters[] = {
    {0, "Bright", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {1, "Channel Select", whole, kindPlain, kindPlain, false, 0, 0, 2, 0, 2},
    {2, "Ultra Hi", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {3, "Mid Select", whole, kindPlain, kindPlain, false, 0, 0, 2, 0, 2},
    {4, "Ultra Lo", whole, kindPlain, kindPlain, false, 1, 0, 2, 0, 2},
    {5, "Ultra Hi", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {6, "Ultra Lo", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {7, "Volume", knob, kindLinear, kindLinear, false, 6, 0, 10, 0, 1},
    {8, "Treble", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {9, "Mid", knob, kindLinear, kindLinear, false, 0, -10, 10, 0, 1},
    {10, "Bass", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {11, "Volume", knob, kindLinear, kindLinear, false, 6, 0, 10, 0, 1},
    {12, "Treble", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {13, "Bass", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {14, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {15, "CabModel", whole, kindPlain, kindLinear, false, 42, 0, 4, 0, 1},
    {16, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
    {17, "Mid Select", whole, kindLinear, kindLinear, false, 0, 0, 1, 0, 1},
    {18, "Ultra Lo", whole, kindLinear, kindLinear, false, 1, 0, 1, 0, 1},
    {19, "Channel Select", whole, kindLinear, kindLinear, false, 0, 0, 1, 0, 1},
};
constexpr KnobOf<AmblerSVTVRKernel> svtvrKnobs[] = {
    {0, &AmblerSVTVRKernel::setBright, Applied::truncated},
    {1, &AmblerSVTVRKernel::setChannelSelect, Applied::truncated},
    {2, &AmblerSVTVRKernel::setChannel1UltraHi, Applied::flag},
    {3, &AmblerSVTVRKernel::setMidSelect, Applied::truncated},
    {4, &AmblerSVTVRKernel::setChannel1UltraLo, Applied::truncated},
    {5, &AmblerSVTVRKernel::setChannel2UltraHi, Applied::flag},
    {6, &AmblerSVTVRKernel::setChannel2UltraLo, Applied::flag},
    {7, &AmblerSVTVRKernel::setChannel1Volume},
    {8, &AmblerSVTVRKernel::setChannel1Treble},
    {9, &AmblerSVTVRKernel::setMid},
    {10, &AmblerSVTVRKernel::setChannel1Bass},
    {11, &AmblerSVTVRKernel::setChannel2Volume},
    {12, &AmblerSVTVRKernel::setChannel2Treble},
    {13, &AmblerSVTVRKernel::setChannel2Bass},
};
constexpr int svtvrPlaceholders[] = {15, 16, 17, 18, 19};
// Channel 2 plays while Channel Select gives it the input (at its end: channel 2 alone).
constexpr KnobCondition svtvrConditions[] = {{.id = 5, .whileId = 1, .whilePosition = 1.0f},
                                             {.id = 6, .whileId = 1, .whilePosition = 1.0f},
                                             {.id = 11, .whileId = 1, .whilePosition = 1.0f},
                                             {.id = 12, .whileId = 1, .whilePosition = 1.0f},
                                             {.id = 13, .whileId = 1, .whilePosition = 1.0f}};
constexpr KernelRecipe<AmblerSVTVRKernel> svtvr{.knobs = svtvrKnobs};

// Amp 47: "Midrange" shows -10..10 over its engine 0..1; the second "Mid Select" reaches no sound.
constexpr ParameterRow v4brParameters[] = {
    {1, "Ultra Lo", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {2, "Ultra Hi", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {3, "Gain", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {4, "Bass", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {5, "Midrange", knob, kindLinear, kindLinear, false, 0, -10, 10, 0, 1},
    {6, "Mid Select", whole, kindPlain, kindPlain, false, 0, 0, 2, 0, 2},
    {7, "Mid Select", whole, kindLinear, kindLinear, false, 0, 0, 1, 0, 1},
    {8, "Treble", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {9, "Master", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {10, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {11, "CabModel", whole, kindPlain, kindLinear, false, 41, 0, 4, 0, 1},
    {12, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
constexpr KnobOf<AmblerV4BRKernel> v4brKnobs[] = {
    {1, &AmblerV4BRKernel::setUltraLo, Applied::flag},
    {2, &AmblerV4BRKernel::setUltraHi, Applied::flag},
    {3, &AmblerV4BRKernel::setGain},
    {4, &AmblerV4BRKernel::setBass},
    {5, &AmblerV4BRKernel::setMidrange},
    {6, &AmblerV4BRKernel::setMidSelect, Applied::truncated},
    {8, &AmblerV4BRKernel::setTreble},
    {9, &AmblerV4BRKernel::setMaster},
};
constexpr int v4brPlaceholders[] = {7, 11, 12};
constexpr KernelRecipe<AmblerV4BRKernel> v4br{.knobs = v4brKnobs};

// Amp 67: the tube head with tremolo and spring reverb.
using QN::ZRB::FX::VN3::QV1200Kernel;
constexpr ParameterRow qv1200Parameters[] = {
    {0, "Volume", knob, kindLinear, kindLinear, false, 6.2f, 0, 10, 0, 1},
    {1, "Treble", knob, kindLinear, kindLinear, false, 1, 0, 10, 0, 1},
    {2, "Bass", knob, kindLinear, kindLinear, false, 5.3f, 0, 10, 0, 1},
    {3, "Contour", knob, kindLinear, kindLinear, false, 1, 0, 10, 0, 1},
    {4, "Rate", knob, kindLinear, kindLinear, false, 5.5f, 0, 10, 0, 1},
    {5, "Depth", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {6, "Reverb", knob, kindLinear, kindLinear, false, 5.5f, 0, 10, 0, 1},
    {7, "MidBoost", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {8, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {9, "CabModel", whole, kindPlain, kindLinear, false, 62, 0, 4, 0, 1},
    {10, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
constexpr KnobOf<QV1200Kernel> qv1200Knobs[] = {
    {0, &QV1200Kernel::setVolume}, {1, &QV1200Kernel::setTreble},
    {2, &QV1200Kernel::setBass},   {3, &QV1200Kernel::setContour},
    {4, &QV1200Kernel::setRate},   {5, &QV1200Kernel::setDepth},
    {6, &QV1200Kernel::setReverb}, {7, &QV1200Kernel::setMidBoost, Applied::flag},
};
constexpr int qv1200Placeholders[] = {9, 10};
// The tremolo's rate is heard while it has depth.
constexpr KnobCondition qv1200Conditions[] = {{.id = 4, .whileId = 5, .whilePosition = 1.0f}};
constexpr KernelRecipe<QV1200Kernel> qv1200{.knobs = qv1200Knobs};
} // namespace TubeBassRows

constexpr ModelRow rows[] = {
    {.index = 4, .className = "Bass", .typeName = "BassAmp"},
    {.index = 13, .className = "AmblerB15W", .typeName = "B-15R"},
    {.index = 26, .className = "AmblerSVT4Pro", .typeName = "SVT 4 Pro"},
    {.index = 27, .className = "AcousticSolidStateFree", .typeName = "Solid State 1"},
    {.index = 28, .className = "AcousticSolidStateFull", .typeName = "Solid State 2"},
    {.index = 29, .className = "AcousticTube", .typeName = "Tube"},
    {.index = 37, .className = "Acoustic360", .typeName = "360 Bass"},
    {.index = 45,
     .className = "AmblerSVTVR",
     .typeName = "SVT-VR",
     .parameters = TubeBassRows::svtvrParameters,
     .bypassId = 14,
     .cabId = 15,
     .placeholders = TubeBassRows::svtvrPlaceholders,
     .conditions = TubeBassRows::svtvrConditions,
     .make = &kernelModel<TubeBassRows::AmblerSVTVRKernel, TubeBassRows::svtvr>},
    {.index = 46, .className = "AmblerB15Heritage", .typeName = "B15 Portaflex"},
    {.index = 47,
     .className = "AmblerV4BR",
     .typeName = "V-4B",
     .parameters = TubeBassRows::v4brParameters,
     .bypassId = 10,
     .cabId = 11,
     .placeholders = TubeBassRows::v4brPlaceholders,
     .make = &kernelModel<TubeBassRows::AmblerV4BRKernel, TubeBassRows::v4br>},
    {.index = 63, .className = "KVL500", .typeName = "KVL-500"},
    {.index = 64, .className = "KVLCL", .typeName = "KVL CL"},
    {.index = 65, .className = "GW150MB", .typeName = "GarrowKessel150MB"},
    {.index = 66, .className = "TrellisArdenAH250", .typeName = "GreenBA250"},
    {.index = 67,
     .className = "QV1200",
     .typeName = "Solis 1200s",
     .parameters = TubeBassRows::qv1200Parameters,
     .bypassId = 8,
     .cabId = 9,
     .placeholders = TubeBassRows::qv1200Placeholders,
     .conditions = TubeBassRows::qv1200Conditions,
     .make = &kernelModel<TubeBassRows::QV1200Kernel, TubeBassRows::qv1200>},
};
} // namespace

std::span<const ModelRow> Catalogue::bassAcousticAmps()
{
    return rows;
}

} // namespace Models
