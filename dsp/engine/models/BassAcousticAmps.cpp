// The bass and acoustic amps.
#include "dsp/amps/bass-acoustic/kvl/KVLCLKernel.h"
#include "dsp/engine/ParameterDescriptor.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

namespace Models
{
namespace
{
// The all-tube bass head and the default bass amp, one kernel class each with its own panel.
namespace KVLRows
{
using namespace Catalogue::RowFormats;
using QN::ZRB::FX::VN3::KVLCLKernel;

// Amp 64: "Freq" selects the mid's centre from five, shown 1 to 5.
constexpr ParameterRow kvlclParameters[] = {
    {0, "UltraHi", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {1, "UltraLo", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {2, "Bass", knob, kindLinear, kindLinear, false, 5.078125f, 0, 10, 0, 1},
    {3, "Mid", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {4, "Freq", nullptr, kindLinear, kindLinear, false, 2, 0, 4, 0, 1},
    {5, "Treble", knob, kindLinear, kindLinear, false, 5.703125f, 0, 10, 0, 1},
    {6, "Master", knob, kindLinear, kindLinear, false, 4.921875f, 0, 10, 0, 1},
    {7, "Gain", knob, kindLinear, kindLinear, false, 5.234375f, 0, 10, 0, 1},
    {8, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {9, "CabModel", whole, kindPlain, kindLinear, false, 59, 0, 4, 0, 1},
    {10, "MicModel", whole, kindPlain, kindLinear, false, 1, 0, 1, 0, 1},
};
constexpr KnobOf<KVLCLKernel> kvlclKnobs[] = {
    {0, &KVLCLKernel::setUltraHigh, Applied::flag},
    {1, &KVLCLKernel::setUltraLow, Applied::flag},
    {2, &KVLCLKernel::setBass},
    {3, &KVLCLKernel::setMid},
    {4, &KVLCLKernel::setMidFrequency, Applied::quadrupledRounded},
    {5, &KVLCLKernel::setTreble},
    {6, &KVLCLKernel::setMaster},
    {7, &KVLCLKernel::setGain},
};
constexpr int kvlclPlaceholders[] = {9, 10};
constexpr KernelRecipe<KVLCLKernel> kvlcl{.knobs = kvlclKnobs};

// Amp 4: "Mid Freq." reaches the selector truncated (its top position only at the knob's end); "knob8"
// and "knob9" reach no sound.
constexpr ParameterRow bassParameters[] = {
    {0, "Gain", knob, kindLinear, kindLinear, false, 4.9f, 0, 10, 0, 1},
    {1, "Bass", knob, kindLinear, kindLinear, false, 10, 0, 10, 0, 1},
    {2, "Mid", knob, kindLinear, kindLinear, false, 6.2f, 0, 10, 0, 1},
    {3, "Mid Freq.", knob, kindLinear, kindLinear, false, 6.3f, 0, 10, 0, 4},
    {4, "Treble", knob, kindLinear, kindLinear, false, 8.8f, 0, 10, 0, 1},
    {5, "Volume", knob, kindLinear, kindLinear, false, 7.9f, 0, 10, 0, 1},
    {6, "Lo", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {7, "Hi", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {8, "knob8", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {9, "knob9", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {10, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {11, "CabModel", whole, kindPlain, kindLinear, false, 23, 0, 4, 0, 1},
    {12, "MicModel", whole, kindPlain, kindLinear, false, 1, 0, 1, 0, 1},
};
constexpr KnobOf<KVLCLKernel> bassKnobs[] = {
    {0, &KVLCLKernel::setGain},
    {1, &KVLCLKernel::setBass},
    {2, &KVLCLKernel::setMid},
    {3, &KVLCLKernel::setMidFrequency, Applied::truncated},
    {4, &KVLCLKernel::setTreble},
    {5, &KVLCLKernel::setMaster},
    {6, &KVLCLKernel::setUltraLow, Applied::flag},
    {7, &KVLCLKernel::setUltraHigh, Applied::flag},
};
constexpr int bassPlaceholders[] = {8, 9, 11, 12};
constexpr KernelRecipe<KVLCLKernel> bass{.knobs = bassKnobs};
} // namespace KVLRows

constexpr ModelRow rows[] = {
    {.index = 4,
     .className = "Bass",
     .typeName = "BassAmp",
     .parameters = KVLRows::bassParameters,
     .bypassId = 10,
     .cabId = 11,
     .placeholders = KVLRows::bassPlaceholders,
     .make = &kernelModel<KVLRows::KVLCLKernel, KVLRows::bass>},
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
    {.index = 64,
     .className = "KVLCL",
     .typeName = "KVL CL",
     .parameters = KVLRows::kvlclParameters,
     .bypassId = 8,
     .cabId = 9,
     .placeholders = KVLRows::kvlclPlaceholders,
     .make = &kernelModel<KVLRows::KVLCLKernel, KVLRows::kvlcl>},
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
